import { describe, expect, test } from "vitest";
import { npsAllocation } from "./npsAllocation";
import { npsFyContributions } from "./npsContributions";
import { mergeNpsStatement, type NpsStatement } from "./npsStatement";
import { type NpsPoint, npsValueModel } from "./npsValueModel";

const statement = (overrides: Partial<NpsStatement> = {}): NpsStatement => ({
  contributions: [
    { date: "2024-05-10", particulars: "By contribution", employee: 5000, employer: 5000, total: 10_000, ref: "c2" },
    { date: "2024-04-10", particulars: "By contribution", employee: 5000, employer: 5000, total: 10_000, ref: "c1" },
  ],
  withdrawals: [],
  period: { from: "2024-04-01", to: "2025-03-31" },
  value: 2_50_000,
  totalContribution: 2_00_000,
  totalWithdrawal: 0,
  charges: 120,
  xirr: 0.11,
  schemeChoice: "Auto",
  schemes: [{ assetClass: "E", pfm: "SBI", units: 100, nav: 50, value: 5000 }],
  navDate: "2025-03-31",
  pran: "110011223344",
  tier: "I",
  ...overrides,
});

describe("mergeNpsStatement", () => {
  test("into empty data: everything is taken, contributions by date", () => {
    const { data, added, newer } = mergeNpsStatement({}, statement());
    expect(added).toBe(2);
    expect(newer).toBe(true);
    expect((data.contributions as { ref: string }[]).map((c) => c.ref)).toEqual(["c1", "c2"]);
    expect(data).toMatchObject({
      points: [{ date: "2025-03-31", value: 2_50_000, contributed: 2_00_000 }],
      periods: [{ from: "2024-04-01", to: "2025-03-31" }],
      balance: 2_50_000,
      as_of: "2025-03-31",
      contributed: 2_00_000,
      withdrawn: 0,
      charges: 120,
      statement_xirr: 0.11,
      scheme_choice: "Auto",
      nav_date: "2025-03-31",
      source: "Protean statement",
      pran: "110011223344",
      tier: "I",
    });
  });

  test("known contributions, points and periods are not doubled; the input is untouched", () => {
    const first = mergeNpsStatement({}, statement()).data;
    const frozen = JSON.stringify(first);
    const again = mergeNpsStatement(first, statement({ value: 2_60_000, xirr: null }));
    expect(JSON.stringify(first)).toBe(frozen);
    expect(again.added).toBe(0);
    expect(again.data.contributions).toHaveLength(2);
    expect(again.data.points).toEqual([{ date: "2025-03-31", value: 2_60_000, contributed: 2_00_000, withdrawn: 0 }]);
    expect(again.data.periods).toHaveLength(1);
    expect(again.data).not.toHaveProperty("statement_xirr");
  });

  test("a statement that ends before the stored as-of adds its rows but keeps the summary", () => {
    const stored = { as_of: "2025-06-30", balance: 3_00_000, contributed: 2_40_000, source: "typed", points: [{ date: "2025-06-30", value: 3_00_000, contributed: 2_40_000 }] };
    const { data, added, newer } = mergeNpsStatement(stored, statement());
    expect(newer).toBe(false);
    expect(added).toBe(2);
    expect(data).toMatchObject({ as_of: "2025-06-30", balance: 3_00_000, contributed: 2_40_000, source: "typed" });
    expect((data.points as NpsPoint[]).map((p) => p.date)).toEqual(["2025-03-31", "2025-06-30"]);
    expect(data.periods).toEqual([{ from: "2024-04-01", to: "2025-03-31" }]);
  });
});

describe("a withdrawal", () => {
  const withdrawal = { date: "2024-09-15", particulars: "To Partial Withdrawal", amount: 1_00_000, ref: "w1" };
  test("is kept with the account, once, and leaves the year's deduction", () => {
    const first = mergeNpsStatement({}, statement({ withdrawals: [withdrawal] })).data;
    const again = mergeNpsStatement(first, statement({ withdrawals: [withdrawal] })).data;
    expect(again.withdrawals).toEqual([withdrawal]);
    expect(again.contributions).toHaveLength(2);
    expect(npsFyContributions(again, 2024, "2025-03-31")).toMatchObject({ own: 10_000, employer: 10_000 });
  });

  test("stored by an earlier reader as a negative contribution is no contribution", () => {
    const data = {
      contributions: [
        { date: "2024-05-10", particulars: "By contribution", employee: 5000, employer: 5000, total: 10_000 },
        { date: "2024-09-15", particulars: "To Partial Withdrawal", employee: -1_00_000, employer: 0, total: -1_00_000 },
      ],
    };
    expect(npsFyContributions(data, 2024, "2025-03-31")).toMatchObject({ own: 5000, employer: 5000, any: true });
  });
});

test("npsAllocation", () => {
  const schemes = [
    { assetClass: "E", value: "75,000" },
    { assetClass: "C", value: 15_000 },
    { assetClass: "G", value: 10_000 },
  ];
  expect(npsAllocation({ schemes })).toEqual({ E: 0.75, C: 0.15, G: 0.1, A: 0 });
  expect(npsAllocation({ schemes: [] })).toBeNull();
  expect(npsAllocation({})).toBeNull();
});

describe("npsFyContributions", () => {
  const data = {
    contributions: [
      { date: "2024-03-31", employee: 1, employer: 1 },
      { date: "2024-04-01", employee: 1000, employer: "2,000" },
      { date: "2025-03-31", employee: 500, employer: 0 },
      { date: "2025-04-01", employee: 7, employer: 7 },
    ],
    periods: [{ from: "2024-04-01", to: "2024-12-31" }],
  };
  test.each([
    [2024, "2025-06-01", { own: 1500, employer: 2000, covered: false, any: true }],
    [2024, "2024-12-31", { own: 1500, employer: 2000, covered: true, any: true }],
    [2022, "2025-06-01", { own: 0, employer: 0, covered: false, any: false }],
  ])("FY %i as of %s", (fy, asOf, result) => {
    expect(npsFyContributions(data, fy, asOf)).toEqual(result);
  });
});

describe("npsValueModel", () => {
  const fallback = (point: NpsPoint) => ({
    money: [
      { date: "2023-01-01", amount: point.contributed },
      { date: "2099-01-01", amount: 1 },
    ],
    value: () => 42,
  });
  const data = {
    points: [
      { date: "2024-03-31", value: 1_10_000, contributed: 1_00_000 },
      { date: "2024-01-01", value: 1_00_000, contributed: 1_00_000 },
    ],
    contributions: [{ date: "2024-02-01", total: 5000 }],
  };

  test("no points, no model", () => {
    expect(npsValueModel({}, 0.1, "2025-01-01", fallback)).toBeNull();
  });

  test("values before, between and after the points", () => {
    const model = npsValueModel(data, 0.1, "2025-01-01", fallback)!;
    expect(model.value("2023-06-01")).toBe(42);
    expect(model.value("2024-01-01")).toBe(1_00_000);
    // 31 Jan: the gain has moved 30 of 90 days from 0 towards 10,000.
    expect(model.value("2024-01-31")).toBeCloseTo(1_00_000 + (10_000 * 30) / 90, 8);
    expect(model.value("2024-02-01")).toBeCloseTo(1_05_000 + (10_000 * 31) / 90, 8);
    expect(model.value("2024-03-31")).toBe(1_10_000);
    expect(model.value("2025-03-31")).toBeCloseTo(1_10_000 * 1.1, 8);
  });

  test("money: the fallback's up to the first point, the contributions, and the unexplained rest", () => {
    const model = npsValueModel(data, 0.1, "2025-01-01", fallback)!;
    expect(model.money).toEqual([
      { date: "2023-01-01", amount: 1_00_000 },
      { date: "2024-02-01", amount: 5000 },
      { date: "2024-03-31", amount: -5000 },
    ]);
  });

  test("the stored balance becomes a point of its own; money after as-of is left out", () => {
    const model = npsValueModel({ ...data, as_of: "2024-06-30", balance: "1,20,000" }, 0, "2024-02-15", fallback)!;
    expect(model.value("2024-06-30")).toBe(1_20_000);
    expect(model.value("2025-06-30")).toBe(1_20_000);
    expect(model.money.map((m) => m.date)).toEqual(["2023-01-01", "2024-02-01"]);
  });
});
