import { describe, expect, test } from "vitest";
import { type Portfolio, type Track, xirr, type XirrEntry } from "../finance";
import type { Member } from "../data";
import { cashFlowLines } from "./cashFlowLines";
import { dashboardHeader } from "./dashboardHeader";
import type { MonthRecord } from "./money/moneyTypes";
import { netWorthFigures } from "./netWorthFigures";
import { next12Summary } from "./next12Months";
import { refreshToast } from "./refreshToast";
import { returnsByClass, signedRate } from "./returnsByClass";
import { xirrCountsText } from "./xirrCounts";

describe("refresh toast", () => {
  test.each([
    { result: { updated: 3, failed: [], errors: [] }, toast: { tone: "ok", text: "Prices updated" } },
    { result: { updated: 3, failed: ["A", "B"], errors: [], dividends: 1 }, toast: { tone: "ok", text: "Prices updated · 1 dividend added · 2 couldn't be priced" } },
    { result: { updated: 3, failed: [], errors: [], dividends: 4 }, toast: { tone: "ok", text: "Prices updated · 4 dividends added" } },
    { result: { updated: 0, failed: ["A"], errors: ["AMFI: timed out", "Gold: 503"] }, toast: { tone: "err", text: "AMFI: timed out" } },
  ])("$toast.text", ({ result, toast }) => {
    expect(refreshToast(result)).toEqual(toast);
  });
});

const totals = {
  assets: 2_50_00_000, liabilities: 40_00_000, netWorth: 2_10_00_000, invested: 1_50_00_000, marketValue: 0, marketInvested: 0,
  dayChange: 0, xirr: null, lifeCover: 0, lifePolicies: 0, healthCover: 0,
};
const hero = (parts: Partial<typeof totals>, change: Portfolio["change"] = null) =>
  netWorthFigures({
    totals: { ...totals, ...parts },
    change,
    positions: [{ closed: false }, { closed: true }] as Portfolio["positions"],
    manual: [{ liability: false }, { liability: true }] as Portfolio["manual"],
  });

describe("net worth", () => {
  test("crores split into number and unit; a rise over the last days", () => {
    expect(hero({}, { delta: 3_40_000, since: "2026-11-16", days: 30 })).toMatchObject({
      number: "₹2.10",
      unit: "Cr",
      full: "₹2,10,00,000",
      badge: { text: "▲ ₹3.40\u00a0L in the last 30 days", tooltip: "Compared with 16 Nov 2026", negative: false },
      assetsSub: "2 holdings",
      liabilitiesSub: "16% of assets",
      coverSub: "None recorded",
    });
  });

  test.each([
    { parts: { netWorth: 45_000 }, expected: { number: "₹45,000", unit: null } },
    { parts: { liabilities: 0 }, expected: { liabilitiesSub: "No loans recorded" } },
    { parts: { lifePolicies: 1, healthCover: 10_00_000 }, expected: { coverSub: "1 policy · health ₹10.0\u00a0L" } },
    { parts: { lifePolicies: 2 }, expected: { coverSub: "2 policies" } },
    { parts: { healthCover: 5_00_000 }, expected: { coverSub: "health ₹5.00\u00a0L" } },
  ])("$expected", ({ parts, expected }) => {
    expect(hero(parts)).toMatchObject(expected);
  });

  test("one holding is counted in the singular", () => {
    const one = netWorthFigures({ totals, change: null, positions: [{ closed: false }] as Portfolio["positions"], manual: [] });
    expect(one.assetsSub).toBe("1 holding");
  });

  test("a fall shows the down mark", () => {
    expect(hero({}, { delta: -50_000, since: "2026-11-16", days: 30 }).badge).toMatchObject({ text: "▼ ₹50,000 in the last 30 days", negative: true });
  });
});

describe("header", () => {
  const members = [{ id: 2, name: "Ravi Rao" }] as unknown as Member[];
  const now = new Date(2026, 11, 16);
  test.each<{ memberId: number | null; shown: Member[] | undefined; settings: Record<string, string> | undefined; expected: object }>([
    { memberId: null, shown: members, settings: { family_name: "The Raos" }, expected: { eyebrow: "Wednesday, 16 December 2026 · whole family", title: "The Raos" } },
    { memberId: null, shown: members, settings: { family_name: " " }, expected: { title: "Our family" } },
    { memberId: null, shown: members, settings: {}, expected: { title: "Our family" } },
    { memberId: null, shown: members, settings: undefined, expected: { title: "" } },
    { memberId: 2, shown: members, settings: undefined, expected: { eyebrow: "Wednesday, 16 December 2026 · one member's view", title: "Ravi Rao" } },
    { memberId: 2, shown: undefined, settings: { family_name: "The Raos" }, expected: { title: "" } },
    { memberId: 9, shown: members, settings: { family_name: "The Raos" }, expected: { title: "The Raos" } },
  ])("member $memberId, settings $settings: $expected.title", ({ memberId, shown, settings, expected }) => {
    expect(dashboardHeader(memberId, shown, settings, now)).toMatchObject(expected);
  });
});

describe("next 12 months", () => {
  const month = (sips: number, inflow = 0, outflow = sips) => ({ key: "", inflow, outflow, income: inflow, otherIn: 0, dues: outflow - sips, sips, items: [] });
  test("in, out and the SIPs of a usual month", () => {
    const { subtitle, note } = next12Summary([month(5_000, 80_000, 20_000), month(10_000, 80_000, 25_000)], true);
    expect(subtitle).toBe("₹1.60\u00a0L coming in · ₹45,000 going out · ₹15,000 to SIPs (₹10,000 a month)");
    expect(note.startsWith("Income from your income sources;")).toBe(true);
  });
  test("without SIPs or income", () => {
    const { subtitle, note } = next12Summary([month(0)], false);
    expect(subtitle).toBe("₹0 coming in · ₹0 going out");
    expect(note.startsWith("No income added yet: add salary and other income on the Cash flow page to see it here. Income from")).toBe(true);
  });
});

describe("this month's lines", () => {
  const record = (parts: Partial<MonthRecord>) =>
    ({ income: 0, sip: 0, lump: 0, takenOut: 0, emiInterest: 0, emiPrincipal: 0, premiums: 0, spent: 0, ...parts }) as MonthRecord;
  test("with income: spent, invested and EMIs shown, small amounts left out", () => {
    const { lines, left } = cashFlowLines(record({ income: 100_000, spent: 40_000, sip: 20_000, emiInterest: 9_000, emiPrincipal: 6_000, premiums: 0.3 }), true);
    expect(lines).toEqual([
      { label: "Income", amount: 100_000 },
      { label: "Spent", amount: 40_000 },
      { label: "Invested", amount: 20_000 },
      { label: "EMIs", amount: 15_000 },
    ]);
    expect(left).toBeCloseTo(24_999.7);
  });
  test("without income: no figure for income and no spending; money taken out shows as negative investing", () => {
    const { lines } = cashFlowLines(record({ takenOut: 5_000 }), false);
    expect(lines).toEqual([{ label: "Income", amount: null }, { label: "Invested", amount: -5_000 }]);
  });
});

describe("returns by class", () => {
  const grown = (key: string, bucket: Track["bucket"], put: number, worth: number, parts: Partial<Track> = {}): Track => ({
    key, label: key, bucket, memberId: 1, estimated: false, liability: false,
    money: [{ date: "2025-12-16", amount: put }], value: () => worth, ...parts,
  });
  test("highest first; left-out classes, liabilities and returns of 200 % or more are not shown", () => {
    const tracks = [
      grown("a", "mf_equity", 100, 112),
      grown("b", "fixed", 100, 107),
      grown("c", "stocks", 100, 400),
      grown("d", "gold", 100, 130),
      grown("e", "real_estate", 100, 120, { liability: true }),
    ];
    const { rows } = returnsByClass(tracks, ["gold"], "2026-12-16", "calendar");
    expect(rows.map((row) => [row.key, row.label, row.value])).toEqual([
      ["mf_equity", "Equity funds", 112],
      ["fixed", "FDs & bonds", 107],
    ]);
    expect(rows[0].rate).toBeCloseTo(0.12, 2);
  });

  test("jewellery without money counts from its value when the first year starts, as the growth report counts it", () => {
    // The first money is in December 2025, so the calendar years start on 31 Dec 2024.
    const jewellery = grown("j", "gold", 0, 0, {
      label: "Gold jewellery",
      money: [],
      value: (date) => (date >= "2026-12-16" ? 2_42_000 : date >= "2024-12-31" ? 2_00_000 : 0),
    });
    const { rows, entries } = returnsByClass([grown("a", "mf_equity", 100, 112), jewellery], [], "2026-12-16", "calendar");
    const gold = rows.find((row) => row.key === "gold")!;
    expect(gold.value).toBe(2_42_000);
    expect(gold.rate).toBeCloseTo(xirr([{ date: "2024-12-31", amount: -2_00_000 }, { date: "2026-12-16", amount: 2_42_000 }])!, 10);
    expect(entries.map((entry) => [entry.track.key, entry.date])).toEqual([["j", "2024-12-31"]]);
    expect(xirrCountsText(entries, "2026-12-16")).toBe(", counting Gold jewellery as put in at its value on 31 Dec 2024");
  });
});

test.each([
  [0.1234, "+12.3%"],
  [-0.04, "−4.0%"],
  [-1e-17, "+0.0%"],
])("a class's return %d reads %s", (rate, text) => {
  expect(signedRate(rate)).toBe(text);
});

describe("what a return counts besides money put in", () => {
  const entry = (label: string, date: string): XirrEntry => ({ track: { label } as Track, date, value: 1 });
  test.each([
    ["nothing entered", [], ""],
    ["only on the date itself", [entry("Savings", "2026-12-16")], ""],
    ["two on one date", [entry("Gold jewellery", "2019-03-31"), entry("Savings", "2019-03-31")], ", counting Gold jewellery and Savings as put in at their value on 31 Mar 2019"],
    [
      "three on different dates",
      [entry("A", "2020-06-30"), entry("B", "2019-03-31"), entry("C", "2019-03-31")],
      ", counting 3 holdings without a purchase date as put in at their value from 31 Mar 2019 on, when each was first valued",
    ],
  ])("%s", (_, entries, text) => {
    expect(xirrCountsText(entries, "2026-12-16")).toBe(text);
  });
});
