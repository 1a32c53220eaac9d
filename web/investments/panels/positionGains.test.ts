import { describe, expect, test } from "vitest";
import type { IncomeRecord, TransactionRow } from "../../finance";
import { memberSlab, positionGains, taxIfSoldToday, yearlyIncome, yieldText, type GainsInstrument } from "./positionGains";

const row = (id: number, date: string, units: number, rupees: number, type = units > 0 ? "buy" : "sell"): TransactionRow => ({
  id,
  date,
  type,
  units,
  amount_minor: rupees * 100,
});

const share = (extra: Partial<GainsInstrument> = {}): GainsInstrument => ({
  id: 7,
  kind: "stock",
  name: "Acme",
  category: null,
  currency: "INR",
  fmv_2018: null,
  ...extra,
});

describe("memberSlab", () => {
  test.each([
    ["a set slab is used as it is", 0.2, 5_000_000, 0, { rate: 0.2, assumed: false, basis: "set", taxedOn: 0.2 }],
    [
      "no slab and no income: the rate of no income, said to be assumed",
      null,
      0,
      0,
      { rate: 0, assumed: true, basis: "none", taxedOn: { income: 0, salary: 0, resident: true } },
    ],
    // ₹12.5\u00a0L of salary is ₹11.75\u00a0L after the standard deduction: the 10 % slab of FY 2025-26.
    [
      "a salary is estimated after the standard deduction",
      null,
      1_250_000,
      1_250_000,
      { rate: 0.1, assumed: true, basis: "income", taxedOn: { income: 1_250_000, salary: 1_250_000, resident: true } },
    ],
    ["other income has no deduction", null, 1_250_000, 0, { rate: 0.15, assumed: true, basis: "income" }],
  ] as const)("%s", (_, slab, income, salary, expected) => {
    expect(memberSlab(slab, { income, salary }, true, 2025)).toMatchObject(expected);
  });
});

test("a year's income counts salary and bonus as salary, and nothing outside the year", () => {
  const record = (id: number, kind: string, amount: number, frequency: string, start: string): IncomeRecord => ({
    id, memberId: 1, kind, name: kind, amount, frequency, start, end: null, raises: [], overrides: {}, meta: {},
  });
  const records = [
    record(1, "salary", 80_000, "monthly", "2024-01-01"),
    record(2, "bonus", 1_00_000, "once", "2026-02-15"),
    record(3, "rent", 25_000, "monthly", "2025-10-01"),
    record(4, "bonus", 5_00_000, "once", "2026-04-02"),
    { ...record(5, "salary", 1_00_000, "monthly", "2024-01-01"), memberId: 2 },
  ];
  expect(yearlyIncome(records, 1, 2025)).toEqual({ income: 12 * 80_000 + 1_00_000 + 6 * 25_000, salary: 12 * 80_000 + 1_00_000 });
});

describe("positionGains", () => {
  test("a foreign share's lots and sale are in rupees at each date's rate", () => {
    const rates: Record<string, number> = { "2024-01-10": 80, "2024-06-10": 84 };
    const gains = positionGains(
      share({ currency: "USD" }),
      2,
      [row(1, "2024-01-10", 10, 100), row(2, "2024-06-10", -4, -60)],
      { value: 6 * 12 * 85, units: 6 },
      "2025-01-15",
      (_, date) => rates[date] ?? 0,
    );
    expect(gains.cls).toBe("foreign");
    expect(gains.key).toBe("7:2");
    expect(gains.realised).toHaveLength(1);
    expect(gains.realised[0].adjCost).toBeCloseTo(4 * 10 * 80);
    expect(gains.realised[0].proceeds).toBeCloseTo(60 * 84);
    expect(gains.open?.[0].cost).toBeCloseTo(6 * 10 * 80);
    expect(gains.open?.[0].proceeds).toBeCloseTo(6 * 12 * 85);
  });

  test("nothing held gives no open gains; a sale without purchase is counted short", () => {
    const gains = positionGains(share(), 1, [row(1, "2024-05-01", 5, 500), row(2, "2024-07-01", -8, -1200)], { value: 0, units: 0 }, "2025-01-01", () => 0);
    expect(gains.open).toBeNull();
    expect(gains.shortUnits).toBeCloseTo(3);
  });

  // Bought January 2023, sold August 2024: long-term for a listed bond ETF, slab for a bond fund.
  test.each([
    ["a bond ETF is listed: long-term after 12 months", { kind: "etf", name: "Bharat Bond ETF April 2030" }, true, "ltcg_other"],
    ["a bond fund is not: still short at 19 months", { kind: "mf", name: "Corporate Bond Fund" }, false, "slab"],
  ] as const)("%s", (_, instrument, listed, head) => {
    const gains = positionGains(share(instrument), 1, [row(1, "2023-01-10", 100, 100_000), row(2, "2024-08-10", -100, -110_000)], { value: 0, units: 0 }, "2025-01-01", () => 1);
    expect(gains.cls).toBe("debt");
    expect(gains.listed).toBe(listed);
    expect(gains.realised.map((sale) => sale.head)).toEqual([head]);
  });

  test("the tax class override in the category wins", () => {
    const gains = positionGains(share({ kind: "mf", name: "Flexi Cap Fund", category: "tax:debt" }), 1, [], { value: 0, units: 0 }, "2025-01-01", () => 0);
    expect(gains.cls).toBe("debt");
  });
});

describe("taxIfSoldToday", () => {
  const asOf = "2025-01-15";
  const openAt = (price: number) => positionGains(share(), 1, [row(1, "2024-10-01", 100, 100_000)], { value: 100 * price, units: 100 }, asOf, () => 1).open ?? [];

  test.each([
    ["a short-term gain is taxed at 20 % plus cess", 1_100, 100_000 * 0.1 * 0.2 * 1.04],
    ["a loss adds nothing rather than a refund", 900, 0],
  ])("%s", (_, price, tax) => {
    expect(taxIfSoldToday([], openAt(price), asOf, 0.3).tax).toBeCloseTo(tax, 2);
  });

  test("a resident with no other income: the sale's gain sits in the basic exemption, and the relief says so", async () => {
    const { reliefNote } = await import("./gainsText");
    const sold = taxIfSoldToday([], openAt(1_100), asOf, { income: 0, salary: 0, resident: true });
    expect(sold.tax).toBe(0);
    expect(reliefNote(sold.relief)).toBe("₹2,080 at special rates, taken by the basic exemption");
  });
});

test.each([
  [0.0345, "3.45%"],
  [0.125, "12.5%"],
  [0.0999, "9.99%"],
  [0.1, "10.0%"],
])("yield %s reads %s", (fraction, text) => {
  expect(yieldText(fraction)).toBe(text);
});

describe("gains texts", async () => {
  const { rateText, slabText, termSummary, shortClassLabel, reliefNote, rebateNote } = await import("./gainsText");
  const none = { slabTax: 0, rebate: 0, specialTax: 0, basicExemption: 0 };
  test.each([
    { relief: none, note: null },
    // ₹10,940 at 10 %, with cess.
    { relief: { ...none, slabTax: 1_094, rebate: 1_094 }, note: "₹1,138 at slab, taken by the section 87A rebate" },
    { relief: { ...none, slabTax: 5_000, rebate: 3_000 }, note: "₹5,200 at slab, ₹3,120 of it taken by the section 87A rebate" },
    { relief: { ...none, slabTax: 5_000, rebate: 0.2 }, note: null },
    {
      relief: { slabTax: 1_000, rebate: 1_000, specialTax: 20_000, basicExemption: 20_000 },
      note: "₹1,040 at slab, taken by the section 87A rebate; ₹20,800 at special rates, taken by the basic exemption",
    },
  ])("relief %o reads $note", ({ relief, note }) => {
    expect(reliefNote(relief)).toBe(note);
  });
  test("the line of the gains at slab names only the rebate", () => {
    expect(rebateNote({ slabTax: 1_000, rebate: 1_000, specialTax: 20_000, basicExemption: 20_000 })).toBe("₹1,040 at slab, taken by the section 87A rebate");
    expect(rebateNote({ ...none, specialTax: 20_000, basicExemption: 20_000 })).toBeNull();
  });
  test.each([
    [0.125, "12.5%"],
    [0.2, "20%"],
    ["slab" as const, "slab 30%"],
  ])("rate %s reads %s", (rate, text) => {
    expect(rateText(rate, 0.3)).toBe(text);
  });
  test.each([
    [{ rate: 0.2, basis: "set" } as const, "Slab 20%"],
    [{ rate: 0.05, basis: "income" } as const, "Slab 5% · assumed from income"],
    [{ rate: 0, basis: "none" } as const, "Slab 0% · assumed: no income recorded"],
  ])("slab %o reads %s", (slab, text) => {
    expect(slabText(slab)).toBe(text);
  });
  test.each([
    [[{ term: "short", head: "slab" }], "Slab rate"],
    [[{ term: "long", head: "ltcg_equity" }], "All long"],
    [[{ term: "short", head: "stcg_equity" }], "All short"],
    [[{ term: "long", head: "ltcg_equity" }, { term: "short", head: "stcg_equity" }, { term: "short", head: "stcg_equity" }], "1 long · 2 short"],
  ] as const)("terms %o read %s", (rows, text) => {
    expect(termSummary([...rows])).toBe(text);
  });
  test("a class label drops its explanation", () => {
    expect(shortClassLabel("Other fund (gold, international, multi-asset)")).toBe("Other fund");
  });
});
