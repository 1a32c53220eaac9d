import { describe, expect, test } from "vitest";
import { fdValueOn } from "../deposits";
import { interestIncomeInFy } from "./interestIncome";
import { premiumsInFy } from "./premiums";
import { isSeniorInFy, tdsThresholdFor } from "./taxLimits";
import { type TaxHolding, taxPlanner } from "./taxPlanner";
import { taxSectionLabels } from "./taxSectionLabels";
import { type TdsAsset, tdsLikelyYears } from "./tdsLikelyYears";

describe("seniors and thresholds", () => {
  test.each([
    { dob: "1966-04-01", fy: 2025, senior: true },
    { dob: "1966-04-20", fy: 2025, senior: false },
    { dob: "1966-04-20", fy: 2026, senior: true },
    { dob: null, fy: 2025, senior: false },
  ])("born $dob is a senior in FY $fy: $senior", ({ dob, fy, senior }) => {
    expect(isSeniorInFy(dob, fy)).toBe(senior);
  });

  test.each([
    { fy: 2024, senior: false, threshold: 40_000 },
    { fy: 2024, senior: true, threshold: 50_000 },
    { fy: 2025, senior: false, threshold: 50_000 },
    { fy: 2025, senior: true, threshold: 100_000 },
  ])("TDS threshold in FY $fy, senior $senior: $threshold", ({ fy, senior, threshold }) => {
    expect(tdsThresholdFor(fy, senior)).toBe(threshold);
  });

  test("the sections take their new names from FY 2026", () => {
    expect(taxSectionLabels(2025)).toMatchObject({ c80: "Section 80C", form: "Form 15G / 15H", act: "Income-tax Act 1961" });
    expect(taxSectionLabels(2026)).toMatchObject({ c80: "Section 123 (old 80C)", tds: "Section 393 (old 194A)", act: "Income-tax Act 2025" });
  });
});

describe("interest earned in a year", () => {
  const cumulative = { principal: 100_000, rate: 8, start: "2024-01-01", maturity: "2026-01-01", compounding: "quarterly" };

  test("a cumulative FD earns its growth between the year's ends", () => {
    const expected = fdValueOn(cumulative, "2025-04-01") - fdValueOn(cumulative, "2024-04-01");
    expect(interestIncomeInFy({ type: "fd", data: cumulative }, 2024)).toBeCloseTo(expected);
    // Matured in January: only up to maturity.
    const last = fdValueOn(cumulative, "2026-01-01") - fdValueOn(cumulative, "2025-04-01");
    expect(interestIncomeInFy({ type: "fd", data: cumulative }, 2025)).toBeCloseTo(last);
    expect(interestIncomeInFy({ type: "fd", data: cumulative }, 2026)).toBe(0);
  });

  test("a payout FD earns the payouts dated in the year", () => {
    const payout = { ...cumulative, payout: "payout", payout_freq: "quarterly" };
    // Quarterly from 1 Jan 2024: 1 Apr, 1 Jul, 1 Oct 2024 and 1 Jan 2025 fall in FY 2024.
    expect(interestIncomeInFy({ type: "fd", data: payout }, 2024)).toBeCloseTo(4 * 2000);
  });

  test("a bond earns the coupons paid in the year after its issue", () => {
    const bond = { face_value: 1000, units: 10, coupon: 7.5, coupon_freq: "half-yearly", issue_date: "2024-05-10", maturity: "2029-05-10" };
    expect(interestIncomeInFy({ type: "bond", data: bond }, 2024)).toBeCloseTo(375);
    expect(interestIncomeInFy({ type: "bond", data: bond }, 2025)).toBeCloseTo(750);
    expect(interestIncomeInFy({ type: "bond", data: { ...bond, coupon_freq: "cumulative" } }, 2025)).toBe(0);
  });

  // 2.5 % a year on the issue price, paid every six months from issue: 40 g at ₹5,084 pays ₹2,542 each time.
  describe("a Sovereign Gold Bond's coupons", () => {
    const sgb = { grams: 40, issue_price: 5_084, issue_date: "2020-11-17" };
    test.each([
      ["none in its first year: the first coupon is in May", sgb, 2020, 0],
      ["two a year after that", sgb, 2025, 5_084],
      ["the last with the redemption in November 2028", sgb, 2028, 5_084],
      ["none once it has matured", sgb, 2029, 0],
      ["none after an early redemption", { ...sgb, closed: { date: "2025-11-17", amount: 400_000 } }, 2026, 0],
      ["the coupon paid on the day of an early redemption counts", { ...sgb, closed: { date: "2025-11-17", amount: 400_000 } }, 2025, 5_084],
    ])("%s", (_, data, fy, interest) => {
      expect(interestIncomeInFy({ type: "sgb", data }, fy)).toBeCloseTo(interest, 6);
    });
  });

  test("an RD earns its growth less the instalments paid; other types earn nothing", () => {
    const rd = { installment: 10_000, rate: 7, start: "2024-04-05", months: 12 };
    const interest = interestIncomeInFy({ type: "rd", data: rd }, 2024);
    expect(interest).toBeGreaterThan(0);
    expect(interest).toBeLessThan(120_000 * 0.07);
    expect(interestIncomeInFy({ type: "ppf", data: { balance: 100_000 } }, 2024)).toBe(0);
  });
});

test.each([
  { data: { premium: 12_000, frequency: "monthly" }, fy: 2024, amount: 144_000 },
  { data: { premium: 12_000 }, fy: 2024, amount: 12_000 },
  { data: { premium: 12_000, frequency: "fortnightly" }, fy: 2024, amount: 12_000 },
  { data: { premium: 50_000, frequency: "single", next_due: "2024-08-01" }, fy: 2024, amount: 50_000 },
  { data: { premium: 50_000, frequency: "single", next_due: "2024-08-01" }, fy: 2025, amount: 0 },
  { data: { premium: 12_000, end_date: "2024-03-31" }, fy: 2024, amount: 0 },
  { data: { premium: 0 }, fy: 2024, amount: 0 },
])("premiums of $data in FY $fy: $amount", ({ data, fy, amount }) => {
  expect(premiumsInFy(data, fy)).toBe(amount);
});

describe("years with likely TDS", () => {
  const fd = (id: number, memberId: number | null, institution: string, principal: number, extra: Record<string, unknown> = {}): TdsAsset => ({
    id,
    type: "fd",
    member_id: memberId,
    name: `FD ${id}`,
    institution,
    data: { principal, rate: 8, start: "2024-04-01", maturity: "2027-04-01", compounding: "quarterly", ...extra },
  });
  const noDob = new Map<number, string | null>();

  test("one member's deposits at one bank pool, however the bank is written", () => {
    const assets = [fd(1, 1, "HDFC Bank", 400_000), fd(2, 1, "hdfc bank ", 400_000)];
    const years = tdsLikelyYears(assets, noDob, "2025-06-15");
    expect(years.get(1)).toEqual([2024, 2025, 2026]);
    expect(years.get(2)).toEqual([2024, 2025, 2026]);
  });

  test("the same bank for two members does not pool", () => {
    const years = tdsLikelyYears([fd(1, 1, "HDFC Bank", 400_000), fd(2, 2, "HDFC Bank", 400_000)], noDob, "2025-06-15");
    expect(years.size).toBe(0);
  });

  test("an RD's interest joins its bank's pool, but only the FDs get years", () => {
    const rd: TdsAsset = { id: 3, type: "rd", member_id: 1, name: "RD", institution: "SBI", data: { installment: 50_000, rate: 7, start: "2024-04-05", months: 36 } };
    const years = tdsLikelyYears([fd(1, 1, "SBI", 300_000), rd], noDob, "2025-06-15");
    expect(years.has(3)).toBe(false);
    expect(years.get(1)).toContain(2025);
    expect(tdsLikelyYears([fd(1, 1, "SBI", 300_000)], noDob, "2025-06-15").get(1)).toBeUndefined();
  });

  test("NRE deposits never make TDS likely; a senior's higher threshold applies", () => {
    expect(tdsLikelyYears([fd(1, 1, "HDFC Bank", 900_000, { account_kind: "nre" })], noDob, "2025-06-15").size).toBe(0);
    const big = [fd(1, 1, "HDFC Bank", 900_000)];
    expect(tdsLikelyYears(big, noDob, "2025-06-15").get(1)).toEqual([2024, 2025, 2026]);
    expect(tdsLikelyYears(big, new Map([[1, "1960-01-01"]]), "2025-06-15").get(1)).toEqual([2024]);
  });
});

describe("the planner", () => {
  const holding = (id: number, type: string, data: Record<string, unknown>, fields: Partial<TaxHolding> = {}): TaxHolding => ({
    id,
    type,
    name: `${type} ${id}`,
    institution: null,
    data,
    ...fields,
  });
  const plan = (holdings: TaxHolding[], entered: Record<string, number> = {}, dob: string | null = null) =>
    taxPlanner({ fy: 2024, holdings, entered, dob, asOf: "2025-03-31", elss: [], properties: [] });
  const items = (result: ReturnType<typeof plan>, key: "c80" | "d80" | "nps") => result.sections.find((s) => s.key === key)!.items;

  test("entered amounts win, even 0; without an entry the ledger's amount or nothing", () => {
    const result = plan([holding(1, "ppf", { balance: 1 }), holding(2, "term", { premium: 20_000 })], { "c80:other": 0 });
    expect(items(result, "c80")).toEqual([
      { key: "c80:1", label: "ppf 1", detail: "Enter deposits made in the year", amount: null, source: "missing" },
      { key: "c80:2", label: "term 2", detail: "Premiums due this year", amount: 20_000, source: "auto" },
      { key: "c80:other", label: "Other (tuition fees, ULIP, …)", detail: "", amount: 0, source: "entered" },
    ]);
    expect(result.sections[0]).toMatchObject({ title: "Investments and premiums", limit: 150_000, used: 20_000 });
  });

  test("ELSS purchases of the year sum under one item", () => {
    const result = taxPlanner({
      fy: 2024,
      holdings: [],
      entered: {},
      dob: null,
      asOf: "2025-03-31",
      properties: [],
      elss: [
        { date: "2024-05-01", amount: 10_000, name: "Alpha ELSS" },
        { date: "2024-06-01", amount: 10_000, name: "Alpha ELSS" },
        { date: "2024-07-01", amount: 5000, name: "Beta Tax Saver" },
        { date: "2024-08-01", amount: 5000, name: "Gamma ELSS" },
        { date: "2025-04-01", amount: 99_999, name: "Next year" },
      ],
    });
    expect(items(result, "c80")[0]).toEqual({ key: "c80:elss", label: "ELSS mutual funds", detail: "Alpha ELSS, Beta Tax Saver +1", amount: 30_000, source: "auto" });
  });

  test("a senior's health limit doubles; parents' policies are listed but not counted", () => {
    const health = holding(4, "health", { premium: 30_000, covered: "Self, spouse" });
    const result = plan([health], { "d80:parents": 40_000 }, "1960-01-01");
    expect(result.senior).toBe(true);
    expect(result.sections[1]).toMatchObject({ title: "Health insurance", limit: 50_000, used: 30_000 });
    expect(items(result, "d80")[0]).toMatchObject({ detail: "Covers Self, spouse", amount: 30_000 });
  });

  test("NPS: own contributions from the statements, the employer's named apart", () => {
    const nps = holding(5, "nps", {
      contributions: [{ date: "2024-06-01", employee: 20_000, employer: 10_000 }],
      periods: [{ from: "2024-04-01", to: "2024-12-31" }],
    });
    const [item] = items(plan([nps, holding(6, "nps", { tier: "II" }), holding(7, "nps", {})]), "nps");
    expect(item).toMatchObject({
      key: "nps:5",
      amount: 20_000,
      detail: "Your own contributions in the statements imported so far · employer's ₹10,000 is under 80CCD(2), not counted here",
    });
    expect(items(plan([holding(7, "nps", {})]), "nps")[0]).toMatchObject({ amount: null, source: "missing" });
  });

  test("interest pools by institution; NRE interest is exempt and never makes TDS likely", () => {
    const fd = (id: number, institution: string, principal: number, kind = "resident") =>
      holding(id, "fd", { principal, rate: 8, start: "2023-04-01", maturity: "2027-04-01", account_kind: kind }, { institution });
    const result = plan([fd(1, "HDFC Bank", 300_000), fd(2, "HDFC Bank ", 300_000), fd(3, "ICICI Bank", 900_000, "nre")]);
    expect(result.interest.map((pool) => [pool.institution, pool.tdsLikely])).toEqual([
      ["ICICI Bank", false],
      ["HDFC Bank", true],
    ]);
    expect(result.interest[0].exempt).toBeCloseTo(result.interest[0].amount);
    expect(result.interestTotal).toBeCloseTo(result.interest[1].amount);
    expect(result.tdsThreshold).toBe(40_000);
  });

  test("a gold bond bought through a bank is a payer of its own, paid without TDS", () => {
    const fd = holding(1, "fd", { principal: 400_000, rate: 8, start: "2023-04-01", maturity: "2027-04-01" }, { institution: "HDFC Bank" });
    const sgb = holding(2, "sgb", { grams: 2_000, issue_price: 5_084, issue_date: "2020-11-17" }, { name: "SGB 2020-21 Series VIII", institution: "HDFC Bank" });
    const result = plan([fd, sgb]);
    const [gold, bank] = result.interest;
    // 2 kg at ₹5,084: ₹2,54,200 a year, far above the threshold, yet no TDS.
    expect(gold).toMatchObject({ institution: "SGB 2020-21 Series VIII", noTds: gold.amount, tdsLikely: false });
    expect(gold.amount).toBeCloseTo(254_200, 6);
    expect(bank).toMatchObject({ institution: "HDFC Bank", noTds: 0, tdsLikely: false });
    expect(result.interestTotal).toBeCloseTo(gold.amount + bank.amount, 6);
  });
});
