import { describe, expect, test } from "vitest";
import { member } from "../finance/portfolio/testing/portfolioData";
import { classOf } from "./investmentClass";
import { groupSummary } from "./groupSummary";
import { filterPositions, groupPositions, nextSort, sortPositions, type SortKey } from "./positionList";
import { position } from "./positionFixture";

describe("the class of a position", () => {
  test.each([
    { name: "an Indian share", kind: "stock", currency: "INR", bucket: "stocks", expected: "stocks" },
    { name: "crypto in rupees", kind: "crypto", currency: "INR", bucket: "stocks", expected: "stocks" },
    { name: "an equity fund", kind: "mf", currency: "INR", bucket: "mf_equity", expected: "eq" },
    { name: "a debt fund", kind: "mf", currency: "INR", bucket: "mf_debt", expected: "debt" },
    { name: "a US share", kind: "stock", currency: "USD", bucket: "stocks", expected: "intl" },
    { name: "a fund in dollars", kind: "mf", currency: "USD", bucket: "mf_equity", expected: "intl" },
  ] as const)("$name is $expected", ({ kind, currency, bucket, expected }) => {
    expect(classOf(position({ bucket }, { kind, currency }))).toBe(expected);
  });
});

describe("group summaries", () => {
  const today = "2026-06-01";
  test("a closed position counts its realised gain and none of its dividends", () => {
    const open = position({ invested: 1000, value: 1500, dividends: 40, dayChange: 12 });
    const closed = position({ closed: true, invested: 800, value: 0, realized: 300, dividends: 25, dayChange: 0 });
    const summary = groupSummary([open, closed], today);
    expect(summary).toMatchObject({ count: 2, invested: 1800, value: 1500, gain: 800, day: 12, dividends: 40 });
  });
  test("XIRR takes the open value as a final flow dated today", () => {
    const summary = groupSummary([position({ value: 1100, flows: [{ date: "2025-06-01", amount: -1000 }] })], today);
    expect(summary.xirr).toBeCloseTo(0.1, 2);
  });
  test("with a single flow there is no XIRR", () => {
    const sold = position({ closed: true, value: 0, flows: [{ date: "2025-06-01", amount: -1000 }] });
    expect(groupSummary([sold], today).xirr).toBeNull();
  });
});

describe("filtering", () => {
  const positions = [
    position({ memberId: 1, folio: "123/45" }, { name: "Alpha Flexi Cap Fund", isin: "INF000A01" }),
    position({ memberId: 2 }, { name: "Infosys Ltd", kind: "stock", symbol: "INFY.NS" }),
    position({ memberId: 1, closed: true }, { name: "Beta Liquid Fund" }),
  ];
  const names = (list: typeof positions) => list.map((p) => p.instrument.name);
  test.each([
    { search: "", tab: "open", holder: null, expected: ["Alpha Flexi Cap Fund", "Infosys Ltd"] },
    { search: "", tab: "sold", holder: null, expected: ["Beta Liquid Fund"] },
    { search: "", tab: "open", holder: 2, expected: ["Infosys Ltd"] },
    { search: "  infy.ns ", tab: "open", holder: null, expected: ["Infosys Ltd"] },
    { search: "123/45", tab: "open", holder: null, expected: ["Alpha Flexi Cap Fund"] },
    // Words must follow each other with one space, as they do in the joined text.
    { search: "flexi cap", tab: "open", holder: null, expected: ["Alpha Flexi Cap Fund"] },
    { search: "cap flexi", tab: "open", holder: null, expected: [] },
    // A missing symbol is an empty part: name and ISIN stand two spaces apart.
    { search: "fund inf000", tab: "open", holder: null, expected: [] },
    { search: "fund  inf000", tab: "open", holder: null, expected: ["Alpha Flexi Cap Fund"] },
  ] as const)("search '$search' on $tab for holder $holder", ({ search, tab, holder, expected }) => {
    expect(names(filterPositions(positions, { search, tab, holder }))).toEqual(expected);
  });
});

describe("sorting", () => {
  const members = [member(1, { name: "Zara" }), member(2, { name: "Arun" })];
  const a = position({ memberId: 1, value: 500, invested: 100, xirr: 0.2, dayChange: -30 }, { name: "beta" });
  const b = position({ memberId: 2, value: 900, invested: 1000, xirr: null, dayChange: 10 }, { name: "Alpha" });
  const c = position({ memberId: 1, value: 100, invested: 50, xirr: -0.5, dayChange: 5 }, { name: "Gamma" });
  const order = (key: SortKey, descending: boolean) => sortPositions([a, b, c], { key, descending }, members).map((p) => p.instrument.name);
  test.each([
    { key: "value", descending: true, expected: ["Alpha", "beta", "Gamma"] },
    { key: "name", descending: false, expected: ["Alpha", "beta", "Gamma"] },
    { key: "holder", descending: false, expected: ["Alpha", "beta", "Gamma"] },
    { key: "gain", descending: true, expected: ["beta", "Gamma", "Alpha"] },
    // No XIRR sorts below every XIRR there is, even a loss.
    { key: "xirr", descending: true, expected: ["beta", "Gamma", "Alpha"] },
    { key: "day", descending: false, expected: ["beta", "Gamma", "Alpha"] },
    { key: "invested", descending: true, expected: ["Alpha", "beta", "Gamma"] },
  ] as const)("$key descending=$descending", ({ key, descending, expected }) => {
    expect(order(key, descending)).toEqual(expected);
  });

  test.each([
    { from: { key: "value", descending: true }, click: "value", expected: { key: "value", descending: false } },
    { from: { key: "value", descending: true }, click: "holder", expected: { key: "holder", descending: false } },
    { from: { key: "value", descending: true }, click: "name", expected: { key: "name", descending: false } },
    { from: { key: "name", descending: false }, click: "gain", expected: { key: "gain", descending: true } },
    { from: { key: "name", descending: false }, click: "xirr", expected: { key: "xirr", descending: true } },
  ] as const)("clicking $click after $from.key", ({ from, click, expected }) => {
    expect(nextSort(from, click)).toEqual(expected);
  });
});

describe("groups", () => {
  const members = [member(1, { name: "Asha" }), member(2, { name: "Ravi" }), member(3, { name: "Mira" })];
  const fund = position({ memberId: 2, bucket: "mf_equity" }, { kind: "mf" });
  const share = position({ memberId: 1, bucket: "stocks" }, { kind: "stock" });
  const us = position({ memberId: 2, bucket: "stocks" }, { kind: "stock", currency: "USD" });
  const labels = (groups: ReturnType<typeof groupPositions>) => groups.map((g) => [g.label, g.positions.length]);
  test("by class in class order, empty classes left out", () => {
    expect(labels(groupPositions([us, fund, share], "class", "open", members))).toEqual([
      ["Stocks & ETFs", 1],
      ["Equity funds", 1],
      ["International", 1],
    ]);
  });
  test("by holder in the members' order", () => {
    expect(labels(groupPositions([us, fund, share], "holder", "open", members))).toEqual([
      ["Asha", 1],
      ["Ravi", 2],
    ]);
  });
  test.each([
    { tab: "open", label: "All holdings" },
    { tab: "sold", label: "Sold" },
  ] as const)("ungrouped on $tab", ({ tab, label }) => {
    expect(labels(groupPositions([fund, share], "none", tab, members))).toEqual([[label, 2]]);
  });
});
