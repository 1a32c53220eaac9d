// Annuities, pension-scheme contributions and bonds valued on a date.
import { describe, expect, test } from "vitest";
import { addDays, daysBetween } from "../../format";
import { annuityStatus } from "./annuity";
import { apyStatus } from "./apy";
import { bondValue } from "./bond";
import { growthFactor } from "./compounding";
import { scheduleDates } from "./scheduleDates";

describe("annuityStatus", () => {
  const annuity = { purchase_price: "10,00,000", pension: 6000, purchase_date: "2020-01-01", start: "2020-02-01" };

  test("a running refundable annuity holds its price and has paid each month so far", () => {
    const status = annuityStatus(annuity, "2020-06-15");
    expect(status).toMatchObject({ value: 10_00_000, invested: 10_00_000, received: 30_000, next: "2020-07-01" });
    // 6,000 a month on 10 lakh is 7.2% a year, a little less for pensions paid in arrears.
    expect(status.xirr).toBeGreaterThan(0.065);
    expect(status.xirr).toBeLessThan(0.075);
  });

  test("a non-refundable one is worth nothing", () => {
    expect(annuityStatus({ ...annuity, refund: "no" }, "2020-06-15").value).toBe(0);
  });

  test("after its end it pays no more and its price came back", () => {
    const status = annuityStatus({ ...annuity, end: "2020-04-15" }, "2020-06-15");
    expect(status).toMatchObject({ value: 0, received: 18_000, next: null });
    expect(status.xirr).toBeGreaterThan(0);
  });

  test("the next payout may be today", () => {
    expect(annuityStatus(annuity, "2020-07-01").next).toBe("2020-07-01");
  });

  test("without a purchase date it is only its price", () => {
    expect(annuityStatus({ purchase_price: 5000, start: "2020-01-01" }, "2024-01-01")).toEqual({
      value: 5000,
      invested: 5000,
      received: 0,
      xirr: null,
      next: null,
    });
  });
});

describe("apyStatus", () => {
  const apy = { start: "2020-01-01", contribution: "500", pension_from: "2020-07-01" };
  test.each([
    ["2020-03-15", { paid: 1500, count: 3, next: "2020-04-01" }],
    ["2020-06-01", { paid: 3000, count: 6, next: null }],
    ["2021-01-01", { paid: 3000, count: 6, next: null }],
    ["2019-12-31", { paid: 0, count: 0, next: "2020-01-01" }],
  ])("on %s", (asOf, status) => {
    expect(apyStatus(apy, asOf)).toEqual(status);
  });

  test("without a pension date contributions go on; without a start there are none", () => {
    expect(apyStatus({ start: "2020-01-01", contribution: 100, frequency: "quarterly" }, "2021-01-01")).toEqual({
      paid: 500,
      count: 5,
      next: "2021-04-01",
    });
    expect(apyStatus({ contribution: 100 }, "2021-01-01")).toEqual({ paid: 0, count: 0, next: null });
  });

  test("counts and finds the next date as listing the whole schedule does, on every day around a month-end start", () => {
    const monthEnd = { start: "2023-01-31", contribution: 250, pension_from: "2024-03-15" };
    const schedule = scheduleDates("2023-01-31", "monthly", "2024-02-15");
    for (let asOf = "2022-12-25"; asOf <= "2024-04-05"; asOf = addDays(asOf, 1)) {
      const paid = schedule.filter((date) => date <= asOf);
      const next = schedule.find((date) => date > asOf) ?? null;
      expect(apyStatus(monthEnd, asOf), asOf).toEqual({ paid: paid.length * 250, count: paid.length, next });
    }
  });
});

describe("bondValue", () => {
  const bond = { face_value: 1000, units: 10, coupon: 8, coupon_freq: "half-yearly", issue_date: "2023-01-01" };

  test("coupons paid after the issue date, and the coupon accrued since the last", () => {
    const status = bondValue(bond, "2024-03-01");
    expect(status.coupons).toBe(800);
    expect(status.invested).toBe(10_000);
    expect(status.value).toBeCloseTo(10_000 + (10_000 * 0.08 * daysBetween("2024-01-01", "2024-03-01")) / 365, 8);
    expect(status.xirr).toBeGreaterThan(0.07);
  });

  test("coupons stop at maturity", () => {
    const status = bondValue({ ...bond, maturity: "2024-01-01" }, "2025-06-01");
    expect(status.coupons).toBe(800);
    expect(status.value).toBe(10_000);
  });

  test("a typed market price is the value", () => {
    expect(bondValue({ ...bond, market_price: "1,050" }, "2024-03-01").value).toBe(10_500);
  });

  test("a cumulative bond compounds yearly from issue", () => {
    const status = bondValue({ ...bond, coupon_freq: "cumulative", invested: 9000 }, "2025-07-01");
    expect(status.value).toBeCloseTo(10_000 * growthFactor(0.08, "2023-01-01", "2025-07-01", "yearly"), 8);
    expect(status).toMatchObject({ invested: 9000, coupons: 0 });
  });

  test("units of 0 count as one; without an issue date only face or market", () => {
    expect(bondValue({ face_value: 1000, coupon: 8 }, "2024-03-01")).toEqual({ value: 1000, invested: 1000, coupons: 0, xirr: null });
  });

  test("a bond without a coupon has no return", () => {
    expect(bondValue({ ...bond, coupon: 0 }, "2024-03-01").xirr).toBeNull();
  });
});
