import { describe, expect, test } from "vitest";
import { fdValueOn } from "./fdValue";
import { fdTdsTo, fdValueAfterTds, netOfTds, noTdsPolicy, tdsDates, tdsPolicy } from "./tds";

describe("tdsPolicy", () => {
  test.each([
    ["NRE, whatever tds_from says", { account_kind: "nre", tds_from: "deposit", tds_rate: 10 }, "none", 0, [], [2024]],
    ["FCNR", { account_kind: "fcnr" }, "none", 0, [], [2024]],
    ["NRO without a typed rate: 31.2% every year", { account_kind: "nro" }, "deposit", 0.312, [2010, 2024], []],
    ["resident, no rate, no expected years: never", {}, "deposit", 0.1, [], [2023, 2024]],
    ["resident in the expected years only", { _tds_fys: [2024, "2026"] }, "deposit", 0.1, [2024, 2026], [2025]],
    ["a typed rate applies every year", { tds_rate: "5" }, "deposit", 0.05, [2019, 2024], []],
    ["taken from savings", { tds_from: "savings", tds_rate: 10 }, "savings", 0.1, [2024], []],
    ["not taken", { tds_from: "none" }, "none", 0.1, [], [2024]],
    ["an unknown source means the deposit", { tds_from: "bank" }, "deposit", 0.1, [], [2024]],
  ])("%s", (_, data, from, rate, applied, notApplied) => {
    const policy = tdsPolicy(data);
    expect(policy.from).toBe(from);
    expect(policy.rate).toBeCloseTo(rate, 12);
    for (const fy of applied) expect(policy.applies(fy)).toBe(true);
    for (const fy of notApplied) expect(policy.applies(fy)).toBe(false);
  });

  test("frequency", () => {
    expect(tdsPolicy({ tds_freq: "quarterly" }).freq).toBe("quarterly");
    expect(tdsPolicy({ tds_freq: "monthly" }).freq).toBe("yearly");
  });
});

describe("tdsDates", () => {
  test.each<[string, string, "yearly" | "quarterly", string[]]>([
    ["2024-01-01", "2026-01-01", "yearly", ["2024-03-31", "2025-03-31"]],
    ["2024-03-31", "2025-03-31", "yearly", ["2025-03-31"]],
    ["2024-02-01", "2024-12-31", "quarterly", ["2024-03-31", "2024-06-30", "2024-09-30", "2024-12-31"]],
    ["2024-06-30", "2024-09-29", "quarterly", []],
  ])("%s to %s %s", (start, end, freq, dates) => {
    expect(tdsDates(start, end, freq)).toEqual(dates);
  });
});

describe("fdValueAfterTds", () => {
  const term = { principal: 1_00_000, rate: 7, start: "2024-01-01", maturity: "2026-01-01" };
  const taxed = tdsPolicy({ tds_rate: 10 });

  test("the first 31 March takes 10% of the interest so far", () => {
    const interest = (1_00_000 * 0.07 * 90) / 365;
    const { value, tds } = fdValueAfterTds(term, "2024-03-31", taxed);
    expect(tds).toBeCloseTo(interest * 0.1, 8);
    expect(value).toBeCloseTo(1_00_000 + interest * 0.9, 8);
  });

  test("after a deduction only what is left grows, and the running year's TDS is held back", () => {
    const base = 1_00_000 + ((1_00_000 * 0.07 * 90) / 365) * 0.9;
    const growth = (1.0175 * (1 + (0.07 * 90) / 365)) / (1 + (0.07 * 90) / 365);
    const gross = base * growth;
    const { value } = fdValueAfterTds(term, "2024-06-30", taxed);
    expect(value).toBeCloseTo(gross - (gross - base) * 0.1, 8);
  });

  test("yearly TDS on a compounding deposit is taken each 31 March and at maturity, and stops compounding", () => {
    const gross = fdValueOn(term, "2026-01-01");
    const { value, tds } = fdValueAfterTds(term, "2026-01-01", taxed);
    expect(tds).toBeGreaterThan(0);
    // The deducted amounts would have earned interest: the deposit loses more than the tax itself.
    expect(value).toBeLessThan(gross - tds);
    expect(value).toBeCloseTo(fdValueAfterTds(term, "2027-06-01", taxed).value, 8);
    // Less than a tenth of the gross interest: what was taken earned nothing more to tax.
    const interest = gross - 1_00_000;
    expect(tds).toBeLessThan(interest * 0.1);
    expect(tds).toBeGreaterThan(interest * 0.095);
  });

  test("a term valued again after its rate or day count changed gives what a fresh copy gives", () => {
    const edited: Record<string, unknown> = { ...term, day_count: "actual_365" };
    fdValueAfterTds(edited, "2025-06-30", taxed);
    edited.rate = 8;
    edited.compounding = "monthly";
    expect(fdValueAfterTds(edited, "2025-06-30", taxed)).toEqual(fdValueAfterTds({ ...edited }, "2025-06-30", taxed));
    expect(fdValueAfterTds(edited, "2025-06-30", taxed).value).toBeGreaterThan(fdValueAfterTds(term, "2025-06-30", taxed).value);
  });

  test("a simple-interest term is taxed on each date's interest", () => {
    const simple = { ...term, compounding: "simple" };
    const { value, tds } = fdValueAfterTds(simple, "2025-03-31", taxed);
    const interest = fdValueOn(simple, "2025-03-31") - 1_00_000;
    expect(tds).toBeCloseTo(interest * 0.1, 8);
    expect(value).toBeCloseTo(1_00_000 + interest * 0.9, 8);
  });

  test("a payout term: TDS on each payout of an applicable year", () => {
    const payout = { ...term, payout: "payout", payout_freq: "quarterly" };
    const policy = tdsPolicy({ _tds_fys: [2024] });
    const { value, tds } = fdValueAfterTds(payout, "2025-06-30", policy);
    expect(value).toBe(1_00_000);
    // Payouts of FY 2024 fall on 2024-04-01, 07-01, 10-01 and 2025-01-01.
    expect(tds).toBeCloseTo(4 * 1750 * 0.1, 8);
    const net = netOfTds(payout, "2025-06-30", policy).map((p) => p.amount);
    [1575, 1575, 1575, 1575, 1750].forEach((amount, i) => expect(net[i]).toBeCloseTo(amount, 8));
    expect(net).toHaveLength(5);
  });

  test.each([
    ["no TDS", noTdsPolicy, "2025-01-01"],
    ["taken from savings", tdsPolicy({ tds_from: "savings", tds_rate: 10 }), "2025-01-01"],
    ["on the start date", tdsPolicy({ tds_rate: 10 }), "2024-01-01"],
  ])("%s leaves the value whole", (_, policy, date) => {
    expect(fdValueAfterTds(term, date, policy)).toEqual({ value: fdValueOn(term, date), tds: 0 });
    expect(fdTdsTo(term, date, policy)).toBe(0);
  });
});
