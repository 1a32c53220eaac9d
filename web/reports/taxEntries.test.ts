import { describe, expect, test } from "vitest";
import { deductionRule, elssPurchases, entriesFor, entryChange, houseSetOff, withEntry } from "./taxEntries";

describe("typed tax amounts", () => {
  test.each([
    { text: "1.5L", change: 150_000 },
    { text: "45,000", change: 45_000 },
    { text: "0", change: 0 },
    { text: "  ", change: "remove" },
  ])("'$text' saves $change", ({ text, change }) => expect(entryChange(text)).toBe(change));

  test.each([
    { text: "about ten", refusal: "Enter an amount, like 25,000 or 1.5L" },
    { text: "-50000", refusal: "Enter ₹0 or more" },
    { text: "1e12", refusal: "Enter an amount, like 25,000 or 1.5L" },
    { text: "10001 cr", refusal: "Enter at most ₹10,000 crore" },
  ])("'$text' is refused and saves nothing", ({ text, refusal }) => {
    expect(deductionRule.check(text)).toBe(refusal);
    expect(() => entryChange(text)).toThrow();
  });

  test("setting and clearing an item keeps the other members and years", () => {
    const start = JSON.stringify({ "2:2025": { "d80:parents": 20_000 } });
    const set = withEntry(start, 1, 2025, "c80:other", 150_000);
    expect(JSON.parse(set)).toEqual({ "2:2025": { "d80:parents": 20_000 }, "1:2025": { "c80:other": 150_000 } });
    expect(entriesFor(set, 1, 2025)).toEqual({ "c80:other": 150_000 });
    expect(JSON.parse(withEntry(set, 1, 2025, "c80:other", "remove"))).toEqual({ "2:2025": { "d80:parents": 20_000 } });
  });

  test.each([
    { text: null, entries: {} },
    { text: "not json", entries: {} },
    { text: '{"1:2025":{"a":"12,000","b":"x","c":0}}', entries: { a: 12_000, c: 0 } },
    { text: '{"1:2025":5}', entries: {} },
  ])("reading $text", ({ text, entries }) => expect(entriesFor(text, 1, 2025)).toEqual(entries));
});

describe("ELSS purchases", () => {
  const funds = [
    { id: 1, name: "Mirae Asset ELSS Tax Saver Fund - Direct Plan - Growth", mf_category: "Equity Scheme - ELSS" },
    { id: 2, name: "Axis Taxsaver Fund - Direct", mf_category: null },
    { id: 3, name: "Parag Parikh Flexi Cap Fund - Direct", mf_category: "Equity Scheme - Flexi Cap Fund" },
  ];
  const txn = (instrument_id: number, parts: Partial<{ member_id: number; type: string; units: number; amount_minor: number }> = {}) => ({
    member_id: 1,
    instrument_id,
    date: "2025-06-10",
    units: 10,
    amount_minor: 500_000,
    ...parts,
  });

  test("tax-saving funds by category or name, the member's buys only", () => {
    const purchases = elssPurchases(
      [txn(1), txn(2), txn(3), txn(1, { member_id: 2 }), txn(1, { units: -5, amount_minor: -200_000 }), txn(1, { units: 0, amount_minor: 10_000 }), txn(2, { type: "merger_in" }), txn(1, { type: "transmission_in" })],
      funds,
      1,
    );
    expect(purchases).toEqual([
      { date: "2025-06-10", amount: 5000, name: "Mirae Asset ELSS Tax Saver Fund" },
      { date: "2025-06-10", amount: 5000, name: "Axis Taxsaver Fund" },
    ]);
  });
});

test.each([
  { loss: 150_000, setOff: 150_000 },
  { loss: 350_000, setOff: 200_000 },
])("a house-property loss of $loss sets off $setOff", ({ loss, setOff }) => expect(houseSetOff(loss)).toBe(setOff));
