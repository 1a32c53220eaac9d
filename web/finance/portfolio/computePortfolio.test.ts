import { describe, expect, test } from "vitest";
import { addDays } from "../../format";
import { asset, instrument, member, portfolioData, price, txn } from "./testing/portfolioData";
import { computePortfolio } from "./computePortfolio";
import type { PortfolioData } from "./portfolioTypes";

const asOf = "2025-06-15";
const daysAgo = (n: number) => addDays(asOf, -n);

function onePosition(data: Partial<PortfolioData>, memberId: number | null = null) {
  const portfolio = computePortfolio(portfolioData({ members: [member(1)], ...data }), memberId, asOf);
  return { portfolio, position: portfolio.positions[0] };
}

describe("price freshness and today's move", () => {
  test.each([
    { kind: "mf", age: 5, stale: false },
    { kind: "mf", age: 6, stale: true },
    { kind: "stock", age: 4, stale: false },
    { kind: "stock", age: 5, stale: true },
    { kind: "etf", age: 5, stale: true },
  ] as const)("a $kind priced $age days ago: stale $stale", ({ kind, age, stale }) => {
    const { position } = onePosition({
      instruments: [instrument(7, { kind, symbol: kind === "mf" ? null : "ABC.NS" })],
      txns: [txn(7, 1, "2024-01-10", 10, 100)],
      prices: [price(7, daysAgo(age), 120, 118)],
    });
    expect(position.stale).toBe(stale);
    expect(position.value).toBeCloseTo(1200);
  });

  test.each([
    { name: "a stored previous close", rows: [price(7, daysAgo(1), 120, 115)], change: 50 },
    { name: "the row before, 5 days earlier", rows: [price(7, daysAgo(1), 120), price(7, daysAgo(6), 110)], change: 100 },
    { name: "no row close enough", rows: [price(7, daysAgo(1), 120), price(7, daysAgo(7), 110)], change: 0 },
    { name: "a price 4 days old", rows: [price(7, daysAgo(4), 120, 115)], change: 50 },
    { name: "a price 5 days old", rows: [price(7, daysAgo(5), 120, 115)], change: 0 },
  ])("day change from $name", ({ rows, change }) => {
    const { position, portfolio } = onePosition({
      instruments: [instrument(7)],
      txns: [txn(7, 1, "2024-01-10", 10, 100)],
      prices: rows,
    });
    expect(position.dayChange).toBeCloseTo(change);
    expect(portfolio.totals.dayChange).toBeCloseTo(change);
    expect(portfolio.dayByBucket.mf_equity ?? 0).toBeCloseTo(change);
  });

  test("a holding without any price is worth its cost and is flagged", () => {
    const { position } = onePosition({ instruments: [instrument(7)], txns: [txn(7, 1, "2024-01-10", 10, 100)] });
    expect(position).toMatchObject({ value: 1000, invested: 1000, noPrice: true, stale: false, price: null, priceDate: null });
  });
});

describe("foreign currencies", () => {
  const usStock = instrument(9, { kind: "stock", symbol: "AAPL", currency: "USD", name: "Apple Inc" });

  test("a USD holding is valued at the latest rate; its cost at the rate of each purchase", () => {
    const { position, portfolio } = onePosition({
      instruments: [usStock],
      txns: [txn(9, 1, "2023-02-10", 10, 150)],
      prices: [price(9, daysAgo(1), 200, 198, "Yahoo")],
      fx: [{ currency: "USD", rate_to_inr: 85, date: daysAgo(1) }],
      fxHistory: new Map([["fx:USD", [{ date: "2023-01-31", value: 80 }, { date: "2023-02-28", value: 82 }]]]),
    });
    expect(position.value).toBeCloseTo(10 * 200 * 85);
    expect(position.invested).toBeCloseTo(1500 * 80);
    expect(position.dayChange).toBeCloseTo(10 * 2 * 85);
    expect(position.noFx).toBe(false);
    expect(portfolio.checks.find((check) => check.id === "fx")).toBeUndefined();
  });

  test("a USD holding with no exchange rate counts as zero and names the currency", () => {
    const { position, portfolio } = onePosition({
      instruments: [usStock],
      txns: [txn(9, 1, "2023-02-10", 10, 150)],
      prices: [price(9, daysAgo(1), 200, null, "Yahoo")],
    });
    expect(position).toMatchObject({ value: 0, noFx: true });
    expect(portfolio.checks.find((check) => check.id === "fx")).toEqual({
      id: "fx",
      label: "No exchange rate for USD",
      detail: "Holdings in USD count as zero until rates are fetched. Refresh prices.",
      done: false,
      to: "/investments",
    });
  });

  test("a foreign asset converts at the latest rate; a closed one without a rate raises no check", () => {
    const open = asset("other_asset", { current_value: 1000 }, { currency: "AED" });
    const closed = asset("other_asset", { current_value: 1000 }, { currency: "SGD", is_closed: 1 });
    const withRate = computePortfolio(
      portfolioData({ assets: [open, closed], fx: [{ currency: "AED", rate_to_inr: 22.5, date: daysAgo(1) }] }),
      null,
      asOf,
    );
    expect(withRate.manual[0].value).toBeCloseTo(22_500);
    expect(withRate.closedManual[0].value).toBe(0);
    expect(withRate.checks.some((check) => check.id === "fx")).toBe(false);
    const withoutRate = computePortfolio(portfolioData({ assets: [open] }), null, asOf);
    expect(withoutRate.manual[0].value).toBe(0);
    expect(withoutRate.checks.find((check) => check.id === "fx")?.label).toBe("No exchange rate for AED");
  });
});

describe("sales, folios and payouts", () => {
  test("sales beyond the units held are short units: in the proceeds, not in the gain", () => {
    const { position } = onePosition({
      instruments: [instrument(7)],
      txns: [txn(7, 1, "2024-01-10", 10, 100), txn(7, 1, "2024-06-10", -15, 120)],
      prices: [price(7, daysAgo(1), 130)],
    });
    expect(position.shortUnits).toBeCloseTo(5);
    expect(position.proceeds).toBeCloseTo(1800);
    expect(position.realized).toBeCloseTo(1200 - 1000);
    expect(position).toMatchObject({ units: 0, closed: true, value: 0 });
    // Only the 10 units held bring money into the return: 1,800 × 10 ÷ 15.
    expect(position.flows).toEqual([
      { date: "2024-01-10", amount: -1000 },
      { date: "2024-06-10", amount: 1200 },
    ]);
  });

  test("a sale from a folio that never held units takes them from the others", () => {
    const { position } = onePosition({
      instruments: [instrument(7)],
      txns: [
        txn(7, 1, "2024-01-10", 10, 100, { folio: "A" }),
        txn(7, 1, "2024-02-10", 10, 100, { folio: "B" }),
        txn(7, 1, "2024-06-10", -12, 150, { folio: "C" }),
      ],
      prices: [price(7, daysAgo(1), 150)],
    });
    expect(position.flows.at(-1)).toEqual({ date: "2024-06-10", amount: 1800 });
    expect(position.folio).toBe("A");
    expect(position.units).toBeCloseTo(8);
  });

  test("a sale with nothing held anywhere brings no money into the return", () => {
    const { position } = onePosition({
      instruments: [instrument(7)],
      txns: [txn(7, 1, "2024-06-10", -5, 150)],
      prices: [price(7, daysAgo(1), 150)],
    });
    expect(position.flows).toEqual([]);
    expect(position.proceeds).toBeCloseTo(750);
    expect(position.xirr).toBeNull();
  });

  test.each(["transmission_out", "merger_out"])("a %s hands its lots' cost on: no gain, and the cost leaves the return", (type) => {
    const { position } = onePosition({
      instruments: [instrument(7)],
      txns: [txn(7, 1, "2024-01-10", 10, 100), txn(7, 1, "2024-06-10", -10, 150, { type, amount: 0 })],
      prices: [price(7, daysAgo(1), 160)],
    });
    expect(position).toMatchObject({ units: 0, invested: 0, realized: 0, proceeds: 0 });
    expect(position.flows).toEqual([
      { date: "2024-01-10", amount: -1000 },
      { date: "2024-06-10", amount: 1000 },
    ]);
  });

  test.each([
    { label: "with its cost", amount: 1000, invested: 1000, flow: -1000 },
    { label: "without a cost anyone knows, at its worth that day", amount: 0, invested: 1500, flow: -1500 },
  ])("units carried in $label", ({ amount, invested, flow }) => {
    const { position } = onePosition({
      instruments: [instrument(7)],
      txns: [txn(7, 1, "2024-06-10", 10, 150, { type: "transmission_in", amount, acquired: "2023-01-10" }), txn(7, 1, "2025-01-10", -4, 170)],
      prices: [price(7, daysAgo(1), 170)],
    });
    expect(position.units).toBeCloseTo(6);
    expect(position.invested).toBeCloseTo(invested * 0.6);
    // With its cost known the sale realises 4 × (170 − 100); without, nothing.
    expect(position.realized).toBeCloseTo(amount ? 280 : 0);
    expect(position.flows[0]).toEqual({ date: "2024-06-10", amount: flow });
  });

  test("dividends count as realised money, reinvested ones as units without a flow", () => {
    const { position } = onePosition({
      instruments: [instrument(7)],
      txns: [
        txn(7, 1, "2024-01-10", 10, 100),
        txn(7, 1, "2024-03-10", 0, null, { type: "dividend", amount: -50 }),
        txn(7, 1, "2024-04-10", 1, 100, { type: "dividend_reinvest" }),
      ],
      prices: [price(7, daysAgo(1), 100)],
    });
    expect(position).toMatchObject({ dividends: 50, realized: 50 });
    expect(position.units).toBeCloseTo(11);
    expect(position.flows).toEqual([
      { date: "2024-01-10", amount: -1000 },
      { date: "2024-03-10", amount: 50 },
    ]);
  });
});

describe("totals, classes and members", () => {
  const data = portfolioData({
    members: [member(1, { name: "Asha" }), member(2, { name: "Ravi" })],
    instruments: [instrument(7, { mf_category: "Equity Scheme - Flexi Cap" }), instrument(8, { kind: "stock", symbol: "ABC.NS" })],
    txns: [txn(7, 1, "2024-01-10", 10, 100), txn(8, 2, "2024-01-10", 5, 200)],
    prices: [price(7, daysAgo(1), 150), price(8, daysAgo(1), 300, null, "Yahoo")],
    assets: [
      asset("other_asset", { current_value: 5000, invested: 4000 }, { member_id: 1 }),
      asset("loan", { outstanding: 3000, principal: 10_000 }, { member_id: 2 }),
      asset("term", { sum_assured: 10_000_000, premium: 12_000 }, { member_id: 1 }),
      asset("other_asset", { current_value: 700 }, { is_closed: 1 }),
    ],
  });

  test("the family's totals, allocation and net worth by member", () => {
    const p = computePortfolio(data, null, asOf);
    expect(p.totals).toMatchObject({
      marketValue: 3000,
      marketInvested: 2000,
      assets: 8000,
      liabilities: 3000,
      netWorth: 5000,
      invested: 6000,
      lifeCover: 10_000_000,
      lifePolicies: 1,
    });
    expect(p.allocation.map((slice) => [slice.key, slice.value])).toEqual([
      ["other", 5000],
      ["stocks", 1500],
      ["mf_equity", 1500],
    ]);
    expect(p.allocation[0].pct).toBeCloseTo(5000 / 8000);
    expect(p.byMember.map((entry) => [entry.member.name, entry.net])).toEqual([
      ["Asha", 6500],
      ["Ravi", -1500],
    ]);
    expect(p.byMember.map((entry) => entry.pct)).toEqual([1, 0]);
    expect(p.closedManual.map((holding) => holding.value)).toEqual([700]);
  });

  test("a member filter keeps that member's holdings and lists no members", () => {
    const p = computePortfolio(data, 2, asOf);
    expect(p.positions.map((position) => position.key)).toEqual(["8:2"]);
    expect(p.manual.map((holding) => holding.asset.type)).toEqual(["loan"]);
    expect(p.byMember).toEqual([]);
    expect(p.totals.netWorth).toBeCloseTo(-1500);
  });
});

describe("change against snapshots", () => {
  const snapshot = (age: number, assets: number, memberId = 0) => ({
    date: daysAgo(age),
    member_id: memberId,
    assets,
    liabilities: 0,
    invested: 0,
  });
  const change = (snapshots: ReturnType<typeof snapshot>[], memberId: number | null = null) =>
    computePortfolio(
      portfolioData({ members: [member(1)], assets: [asset("other_asset", { current_value: 1000 }, { member_id: 1 })], snapshots }),
      memberId,
      asOf,
    ).change;

  test.each([
    { name: "no snapshot a week old", snapshots: [snapshot(6, 10)], expected: null },
    { name: "only the last 20 days: the oldest", snapshots: [snapshot(20, 900), snapshot(10, 950)], expected: { delta: 100, days: 20 } },
    {
      name: "the latest a month old",
      snapshots: [snapshot(90, 500), snapshot(35, 800), snapshot(31, 850), snapshot(10, 990)],
      expected: { delta: 150, days: 31 },
    },
  ])("$name", ({ snapshots, expected }) => {
    const found = change(snapshots);
    if (expected === null) expect(found).toBeNull();
    else expect(found).toEqual({ ...expected, since: daysAgo(expected.days) });
  });

  test("a member is compared with that member's own snapshots", () => {
    expect(change([snapshot(40, 100, 0), snapshot(40, 600, 1)], 1)).toEqual({ delta: 400, since: daysAgo(40), days: 40 });
  });
});

describe("gold", () => {
  const goldCoin = asset("gold", { grams: 10, karat: "24" });
  const goldOf = (settings: Record<string, string | undefined>) =>
    computePortfolio(portfolioData({ assets: [goldCoin], settings: settings as Record<string, string>, fx: [{ currency: "USD", rate_to_inr: 80, date: asOf }] }), null, asOf);
  const perGram = (premium: number) => (3110.34768 * 80 * (1 + premium)) / 31.1034768;

  test.each([
    { name: "the default 6 % premium", settings: { gold_usd_oz: "3110.34768" }, expected: perGram(0.06) },
    { name: "an empty premium", settings: { gold_usd_oz: "3110.34768", gold_premium_pct: "" }, expected: perGram(0.06) },
    { name: "a premium of 0", settings: { gold_usd_oz: "3110.34768", gold_premium_pct: "0" }, expected: perGram(0) },
    { name: "a typed price per gram", settings: { gold_usd_oz: "3110.34768", gold_override_per_gram: "9000" }, expected: 9000 },
  ])("price per gram with $name", ({ settings, expected }) => {
    const p = goldOf(settings);
    expect(p.goldPerGram).toBeCloseTo(expected);
    expect(p.manual[0].value).toBeCloseTo(10 * expected);
  });

  test("without an ounce price gold is its cost, estimated", () => {
    const p = goldOf({});
    expect(p.goldPerGram).toBeNull();
    expect(p.manual[0]).toMatchObject({ value: 0, estimated: true });
  });

  test.each([
    { name: "fresh prices", settings: { gold_date: daysAgo(4) }, move: 1 - 2000 / 2100 },
    { name: "prices 5 days old", settings: { gold_date: daysAgo(5) }, move: 0 },
    { name: "a typed price per gram", settings: { gold_date: asOf, gold_override_per_gram: "9000" }, move: 0 },
  ])("today's move of gold with $name", ({ settings, move }) => {
    const p = goldOf({ gold_usd_oz: "2100", gold_usd_oz_prev: "2000", ...settings });
    expect(p.dayByBucket.gold ?? 0).toBeCloseTo(p.manual[0].value * move);
  });
});

describe("refresh notes", () => {
  test.each([
    { text: '{"holdings": 3, "sources": 1}', expected: { holdings: 3, sources: 1 } },
    { text: '{"holdings": 2}', expected: { holdings: 2, sources: 0 } },
    { text: '{"holdings": "2"}', expected: null },
    { text: "[1]", expected: null },
    { text: "", expected: null },
    { text: "not json", expected: null },
  ])("prices_refresh_failed $text", ({ text, expected }) => {
    const p = computePortfolio(portfolioData({ settings: { prices_refresh_failed: text, prices_updated_at: "2025-06-15T04:00:00Z" } }), null, asOf);
    expect(p.refreshIssues).toEqual(expected);
    expect(p.pricesUpdatedAt).toBe("2025-06-15T04:00:00Z");
  });
});

describe("one read, many computations", () => {
  const raw = () =>
    portfolioData({
      members: [member(1), member(2)],
      instruments: [instrument(7)],
      // Not in date order, as a list from elsewhere than the ledger may be.
      txns: [txn(7, 1, "2024-06-10", -4, 120, { id: 3 }), txn(7, 2, "2024-02-10", 5, 100, { id: 2 }), txn(7, 1, "2024-01-10", 10, 100, { id: 1 })],
      prices: [price(7, daysAgo(1), 130)],
      assets: [asset("other_asset", { current_value: 10 }, { member_id: 1 })],
    });

  test("a member's portfolio after the family's matches one computed on its own", () => {
    const shared = raw();
    computePortfolio(shared, null, asOf);
    const after = computePortfolio(shared, 1, asOf);
    const alone = computePortfolio(raw(), 1, asOf);
    expect(after.positions).toEqual(alone.positions);
    expect(after.totals).toEqual(alone.totals);
    expect(alone.positions[0]).toMatchObject({ units: 6, realized: 80 });
  });

  test("another date values the same read afresh", () => {
    const shared = raw();
    const today = computePortfolio(shared, null, asOf).positions[0];
    const later = computePortfolio(shared, null, addDays(asOf, 30)).positions[0];
    expect(today.stale).toBe(false);
    expect(later.stale).toBe(true);
  });
});
