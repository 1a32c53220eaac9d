import { describe, expect, test } from "vitest";
import { isRealPurchase, matchSipInstalments, type SipPurchase } from "./sipMatching";

const row = (id: number, date: string, amount: number, fields: Partial<SipPurchase> = {}): SipPurchase => ({
  id,
  date,
  amount,
  units: 10,
  type: "buy",
  folio: null,
  ...fields,
});

test.each([
  { type: "buy", units: 10, amount: 100, real: true },
  { type: "sip", units: 10, amount: 100, real: true },
  { type: "switch_in", units: 10, amount: 100, real: false },
  { type: "bonus", units: 10, amount: 100, real: false },
  { type: "dividend_reinvest", units: 10, amount: 100, real: false },
  { type: "opening", units: 10, amount: 100, real: false },
  { type: "demerger_in", units: 10, amount: 100, real: false },
  { type: "reversal", units: 10, amount: 100, real: false },
  { type: "transmission_in", units: 10, amount: 100, real: false },
  { type: "merger_in", units: 10, amount: 100, real: false },
  { type: "buy", units: 0, amount: 100, real: false },
  { type: "buy", units: 10, amount: 0, real: false },
  { type: "sell", units: -10, amount: -100, real: false },
])("a $type of $units units for ₹$amount is a real purchase: $real", ({ type, units, amount, real }) => {
  expect(isRealPurchase({ type, units, amount })).toBe(real);
});

describe("one instalment of ₹5,000 on 5 March against one purchase", () => {
  const expected = [row(-1, "2024-03-05", 5000, { type: "sip", folio: "F1" })];
  test.each([
    { why: "8 days later does not match", purchase: row(1, "2024-03-13", 5000), outcome: "missed" },
    { why: "7 days earlier matches", purchase: row(1, "2024-02-27", 5000), outcome: "matched" },
    { why: "3 days away for 1.5 % more matches", purchase: row(1, "2024-03-08", 5075), outcome: "matched" },
    { why: "3 days away for exactly 2 % less matches", purchase: row(1, "2024-03-08", 4900), outcome: "matched" },
    { why: "3 days away for 5 % more is changed", purchase: row(1, "2024-03-08", 5250), outcome: "changed" },
    { why: "another folio does not match", purchase: row(1, "2024-03-05", 5000, { folio: "F2" }), outcome: "missed" },
    { why: "a purchase without a folio matches", purchase: row(1, "2024-03-05", 5000), outcome: "matched" },
    { why: "a bonus is no purchase", purchase: row(1, "2024-03-05", 5000, { type: "bonus" }), outcome: "missed" },
  ])("$why", ({ purchase, outcome }) => {
    const match = matchSipInstalments(expected, [purchase], { from: "2024-03-01", to: "2024-03-31" });
    const pairs = { matched: match.matched, changed: match.changed };
    if (outcome === "missed") {
      expect(match).toEqual({ matched: [], changed: [], missed: expected, pending: [] });
    } else {
      expect(pairs).toEqual({ matched: [], changed: [], [outcome]: [{ auto: expected[0], real: purchase }] });
    }
  });
});

test("each instalment takes the lowest-scoring purchase left, and uses it up", () => {
  const march = row(-1, "2024-03-05", 5000);
  const april = row(-2, "2024-04-05", 5000);
  const near = row(1, "2024-03-06", 5300);
  const sameAmount = row(2, "2024-03-10", 5000);
  const onDay = row(3, "2024-04-05", 5000);
  const alsoOnDay = row(4, "2024-04-05", 5000);
  // Instalments are taken in date order whatever order they come in.
  const match = matchSipInstalments([april, march], [near, sameAmount, onDay, alsoOnDay], {});
  expect(match.matched).toEqual([
    { auto: march, real: sameAmount },
    { auto: april, real: onDay },
  ]);
  expect(match.changed).toEqual([]);

  const second = matchSipInstalments([march, row(-2, "2024-03-06", 5000)], [sameAmount], {});
  expect(second.matched).toEqual([{ auto: march, real: sameAmount }]);
  expect(second.missed.map((instalment) => instalment.id)).toEqual([-2]);
});

test("an unmatched instalment is missed inside the period and pending outside it", () => {
  const instalments = [row(-1, "2024-02-29", 100), row(-2, "2024-03-01", 100), row(-3, "2024-03-31", 100), row(-4, "2024-04-01", 100)];
  const match = matchSipInstalments(instalments, [], { from: "2024-03-01", to: "2024-03-31" });
  expect(match.missed.map((instalment) => instalment.id)).toEqual([-2, -3]);
  expect(match.pending.map((instalment) => instalment.id)).toEqual([-1, -4]);
  expect(matchSipInstalments(instalments, [], {}).missed).toHaveLength(4);
});
