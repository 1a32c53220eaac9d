import { describe, expect, test } from "vitest";
import { fdSummary, withPostOfficeDefaults } from "../deposits";
import type { StoredData } from "../maths";
import type { AssetType, ValuationContext } from "./assetCatalogTypes";
import { pctOr } from "./assetDataReading";
import { epfType, npsType, ppfType, ssyType } from "./balanceAssetTypes";
import { bondType, fdType, rdType, savingsType, smallSavingType } from "./depositAssetTypes";
import { healthType, lifeType, termType } from "./insuranceAssetTypes";
import { nextDueDate } from "./nextDueDate";
import { annuityType, apyType } from "./pensionAssetTypes";
import { goldType, otherAssetType, realEstateType, sgbType } from "./propertyAssetTypes";

const context = (over: Partial<ValuationContext> = {}): ValuationContext => ({
  asOf: "2025-06-15",
  goldPerGram: 9000,
  fx: (currency) => (currency === "INR" ? 1 : currency === "USD" ? 85 : 0),
  rates: {},
  ...over,
});

describe("balance types", () => {
  test("a PPF balance at the built-in 7.1 % accrues April and May, credited only in March, and is estimated", () => {
    const value = ppfType.value({ balance: 100_000, as_of: "2025-03-31" }, context());
    expect(value.value).toBeCloseTo(100_000 + 2 * ((100_000 * 0.071) / 12));
    expect(value).toMatchObject({ invested: 100_000, estimated: true });
  });

  test("the asset's own rate beats the settings, which beat the built-in rate", () => {
    const data = { balance: 100_000, as_of: "2025-03-31" };
    const withSetting = epfType.value(data, context({ rates: { epf: 0.12 } }));
    expect(withSetting.value).toBeCloseTo(100_000 + 2 * 1000);
    const own = epfType.value({ ...data, rate: "6" }, context({ rates: { epf: 0.12 } }));
    expect(own.value).toBeCloseTo(100_000 + 2 * 500);
  });

  test("NPS grows by days ÷ 365; a balance dated today is not estimated", () => {
    const grown = npsType.value({ balance: 100_000, as_of: "2024-06-15", contributed: "80,000" }, context());
    expect(grown.value).toBeCloseTo(100_000 * 1.1 ** (365 / 365));
    expect(grown.invested).toBe(80_000);
    expect(npsType.value({ balance: 100_000, as_of: "2025-06-15" }, context())).toMatchObject({ value: 100_000, estimated: false });
  });

  test("a balance without a date is taken as of the valuation date", () => {
    expect(ssyType.value({ balance: 5000 }, context())).toMatchObject({ value: 5000, estimated: false });
  });

  test.each([
    [ppfType, "7.10"],
    [epfType, "8.25"],
    [npsType, "10.00"],
    [ssyType, "8.20"],
  ])("%s shows its built-in rate as the placeholder", (type: AssetType, placeholder) => {
    expect(type.fields.find((f) => f.key === "rate")?.placeholder).toBe(placeholder);
    expect(type.fields[0].key).toBe(type.idField);
  });
});

describe("deposits", () => {
  const fd = { principal: 100_000, rate: 7, start: "2024-06-15", maturity: "2026-06-15" };

  test("an FD is valued by its deposit summary", () => {
    const summary = fdSummary(fd, "2025-06-15");
    expect(fdType.value(fd, context())).toEqual({ value: summary.value, invested: summary.invested, xirr: summary.xirr });
    expect(fdType.maturity?.(fd)).toBe("2026-06-15");
  });

  test.each([
    ["resident, from the deposit", {}, { tds_from: true, tds_freq: true, tds_rate: true }],
    ["NRE", { account_kind: "nre" }, { tds_from: false, tds_freq: false, tds_rate: false }],
    ["paid out", { payout: "payout" }, { tds_from: true, tds_freq: false, tds_rate: true, payout_freq: true }],
    ["from savings", { tds_from: "savings" }, { tds_from: true, tds_freq: false, tds_rate: true }],
    ["not deducted", { account_kind: "nro", tds_from: "none" }, { tds_from: true, tds_freq: false, tds_rate: false }],
  ])("FD form fields for %s", (_, data: StoredData, shown: Record<string, boolean>) => {
    for (const [key, visible] of Object.entries(shown)) {
      const field = fdType.fields.find((f) => f.key === key)!;
      expect(field.showIf?.(data) ?? true, key).toBe(visible);
    }
  });

  test("a KVP started 2020-01-10 without a maturity matures 2029-08-10", () => {
    const kvp = { scheme: "KVP", principal: 10_000, rate: 7.5, start: "2020-01-10" };
    expect(smallSavingType.maturity?.(kvp)).toBe("2029-08-10");
    expect(withPostOfficeDefaults({ ...kvp, maturity: "2030-01-01" }).maturity).toBe("2030-01-01");
    expect(smallSavingType.maturity?.({ scheme: "NSC", start: "2020-01-10" })).toBeNull();
  });

  test.each([
    [{ scheme: "POMIS" }, "monthly"],
    [{ scheme: "SCSS" }, "quarterly"],
    [{ scheme: "SCSS", payout_freq: "yearly" }, "yearly"],
  ])("post-office payouts of %j are %s and plain interest", (data, freq) => {
    expect(withPostOfficeDefaults(data)).toMatchObject({ payout_freq: freq, simple_payout: true });
  });

  test("a post-office scheme is valued as a deposit with its defaults", () => {
    const scss = { scheme: "SCSS", principal: 100_000, rate: 8.2, start: "2024-06-15", maturity: "2029-06-15", payout: "payout" };
    const expected = fdSummary(withPostOfficeDefaults(scss), "2025-06-15");
    expect(smallSavingType.value(scss, context())).toEqual({ value: expected.value, invested: expected.invested, xirr: expected.xirr });
  });

  test("a recurring deposit gives its paid instalments and matures after its months", () => {
    const rd = { installment: "5,000", rate: 7, start: "2025-01-15", months: 12 };
    expect(rdType.value(rd, context()).invested).toBe(30_000);
    expect(rdType.maturity?.(rd)).toBe("2026-01-15");
    expect(rdType.maturity?.({ start: "2025-01-15" })).toBeNull();
  });

  test("a savings balance converts its own currency", () => {
    expect(savingsType.value({ balance: 100, currency: "USD" }, context())).toEqual({ value: 8500, invested: 8500 });
    expect(savingsType.value({ balance: 100 }, context())).toEqual({ value: 100, invested: 100 });
  });

  test("a bond at its market price", () => {
    const bond = { units: 10, face_value: 1000, market_price: 1020, issue_date: "2024-06-15", coupon: 8, maturity: "2029-06-15" };
    expect(bondType.value(bond, context())).toMatchObject({ value: 10_200, invested: 10_000 });
    expect(bondType.maturity?.(bond)).toBe("2029-06-15");
  });
});

describe("property and gold", () => {
  test.each([
    [{ current_value: 8_000_000, purchase_price: 5_000_000 }, 8_000_000, 5_000_000],
    [{ current_value: 8_000_000, purchase_price: 5_000_000, ownership_pct: "50" }, 4_000_000, 2_500_000],
    [{ current_value: 8_000_000, purchase_price: 5_000_000, ownership_pct: "" }, 8_000_000, 5_000_000],
  ])("real estate %j is valued at the family's share", (data, value, invested) => {
    expect(realEstateType.value(data, context())).toEqual({ value, invested });
  });

  test("the property form hides its cost and value while a ledger keeps them", () => {
    const shown = (data: StoredData) => realEstateType.fields.filter((f) => f.showIf?.(data) ?? true).map((f) => f.key);
    expect(shown({ kind: "Plot" })).not.toContain("completed_on");
    expect(shown({ ledger: 1 })).not.toContain("purchase_price");
    expect(shown({ purchase_date: "2000-05-01", area: 1200 })).toEqual(expect.arrayContaining(["fmv_2001", "area_unit", "purchase_price"]));
    expect(shown({ purchase_date: "2001-04-01" })).not.toContain("fmv_2001");
  });

  test.each([
    ["with a gold price", { grams: 10, karat: "24", invested: 50_000 }, 9000, { value: 90_000, invested: 50_000 }],
    ["purity that is not a number counts as 22 karat", { grams: 12, karat: "?" }, 9000, { value: 99_000, invested: 99_000 }],
    ["without a gold price: its cost, estimated", { grams: 10, karat: "22", invested: 50_000 }, 0, { value: 50_000, invested: 50_000, estimated: true }],
  ])("gold %s", (_, data, goldPerGram, expected) => {
    expect(goldType.value(data, context({ goldPerGram }))).toEqual(expected);
  });

  test("a gold platform is asked only for digital gold and manual ETFs", () => {
    const institution = goldType.institution as (data: StoredData) => unknown;
    expect(institution({ form: "Digital gold" })).toMatchObject({ label: "Platform" });
    expect(institution({ form: "Jewellery" })).toBe(false);
  });

  test("SGBs at the gold price, else their issue price; they run eight years", () => {
    const sgb = { grams: 10, issue_price: 5000, issue_date: "2021-11-30" };
    expect(sgbType.value(sgb, context())).toEqual({ value: 90_000, invested: 50_000 });
    expect(sgbType.value(sgb, context({ goldPerGram: null }))).toEqual({ value: 50_000, invested: 50_000, estimated: true });
    expect(sgbType.maturity?.(sgb)).toBe("2029-11-30");
    expect(sgbType.closedToNew).toBe(true);
  });

  test("other assets", () => {
    expect(otherAssetType.value({ current_value: 1000 }, context())).toEqual({ value: 1000, invested: 1000 });
    expect(otherAssetType.value({ current_value: 1000, invested: "0" }, context())).toEqual({ value: 1000, invested: 0 });
  });
});

describe("pensions and insurance", () => {
  test("an annuity pays its pension on schedule", () => {
    const annuity = { purchase_price: 1_000_000, purchase_date: "2024-01-01", pension: 6000, frequency: "monthly", start: "2024-02-01", end: "2034-01-01" };
    expect(annuityType.value(annuity, context()).value).toBe(1_000_000);
    expect(annuityType.nextDue?.(annuity, "2025-06-15")).toEqual({ date: "2025-07-01", amount: 6000, label: "Pension" });
    expect(annuityType.maturity?.(annuity)).toBe("2034-01-01");
  });

  test("APY counts contributions to date", () => {
    const apy = { contribution: 500, frequency: "monthly", start: "2025-01-10", pension: 5000, pension_from: "2050-01-10" };
    expect(apyType.value(apy, context())).toEqual({ value: 3000, invested: 3000, note: "Contributions to date" });
    expect(apyType.nextDue?.(apy, "2025-06-15")).toEqual({ date: "2025-07-10", amount: 500, label: "Contribution" });
  });

  test("a term policy due 2025-01-31 monthly is next due 2025-03-31 on 2025-03-05", () => {
    const policy = { sum_assured: 10_000_000, premium: 1500, frequency: "monthly", next_due: "2025-01-31" };
    expect(termType.nextDue?.(policy, "2025-03-05")).toEqual({ date: "2025-03-31", amount: 1500, label: "Premium due" });
    expect(termType.value(policy, context())).toEqual({ value: 0, invested: 0 });
    expect(termType.lifeCover?.(policy)).toBe(10_000_000);
  });

  test("health renews yearly whatever else is stored; life counts its surrender value", () => {
    expect(healthType.nextDue?.({ premium: 20_000, next_due: "2024-04-10", frequency: "monthly" }, "2025-06-15")).toEqual({
      date: "2026-04-10",
      amount: 20_000,
      label: "Renewal",
    });
    expect(healthType.healthCover?.({ sum_insured: "5,00,000" })).toBe(500_000);
    expect(lifeType.value({ current_value: 200_000, premiums_paid: 150_000 }, context())).toEqual({ value: 200_000, invested: 150_000 });
    expect(lifeType.value({ current_value: 200_000, premiums_paid: "" }, context())).toEqual({ value: 200_000, invested: 200_000 });
  });
});

describe("nextDueDate", () => {
  test.each([
    ["2025-01-31", "monthly", "2025-03-05", "2025-03-31"],
    ["2025-01-31", "single", "2025-03-05", null],
    ["2025-04-01", "single", "2025-03-05", "2025-04-01"],
    ["2020-02-29", undefined, "2025-03-05", "2026-02-28"],
    ["2020-02-29", "", "2024-02-29", "2024-02-29"],
    ["2024-01-15", "half-yearly", "2024-07-16", "2025-01-15"],
    ["2024-01-15", "quarterly", "2024-01-15", "2024-01-15"],
    [null, "yearly", "2025-01-01", null],
    ["1900-01-01", "monthly", "2099-01-01", "1950-01-01"],
  ])("first due %s, %s, on %s → %s", (first, frequency, date, due) => {
    expect(nextDueDate(first, frequency, date)).toBe(due);
  });

  test.each([
    { first: "2025-01-30", frequency: "monthly", date: "2027-06-05", lastDay: "2027-06-30", due: "2027-06-30" },
    { first: "2025-01-30", frequency: "monthly", date: "2027-06-05", lastDay: "2027-06-29", due: null },
    { first: "2025-01-30", frequency: "monthly", date: "2027-07-01", lastDay: "2027-06-30", due: null },
    { first: "2025-04-01", frequency: "single", date: "2025-03-05", lastDay: "2025-03-31", due: null },
    { first: "2025-01-30", frequency: "yearly", date: "2025-03-05", lastDay: "", due: "2026-01-30" },
  ])("first due $first, $frequency, on $date with the last day $lastDay → $due", ({ first, frequency, date, lastDay, due }) => {
    expect(nextDueDate(first, frequency, date, lastDay)).toBe(due);
  });

  test.each([
    { type: termType, data: { premium: 2000, frequency: "monthly", next_due: "2025-01-30", end_date: "2027-06-30" } },
    { type: lifeType, data: { premium: 2000, frequency: "monthly", next_due: "2025-01-30", maturity: "2027-06-30" } },
  ])("no $type.type premium falls due after the policy ends", ({ type, data }) => {
    expect(type.nextDue?.(data, "2027-06-01")?.date).toBe("2027-06-30");
    expect(type.nextDue?.(data, "2027-07-01")).toBeNull();
  });
});

test.each([
  [undefined, 0.5, 0.5],
  ["", 0.5, 0.5],
  [null, 0.5, 0.5],
  ["7.1", 0.5, 0.071],
  [0, 0.5, 0],
])("pctOr(%j, %d) = %d", (text, fallback, expected) => expect(pctOr(text, fallback)).toBeCloseTo(expected));
