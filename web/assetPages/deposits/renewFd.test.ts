import { describe, expect, it } from "vitest";
import { fdValueAfterTds, tdsPolicy } from "../../finance";
import { followDate, hintFigure, maturityRefusal, monthsBetween, rateWarning, renewalChecks, renewalDefaults, renewedData } from "./renewFd";

describe("monthsBetween", () => {
  it.each([
    ["2024-11-20", "2027-11-20", 36],
    ["2024-11-20", "2027-11-19", 35],
    ["2024-01-31", "2024-02-29", 1],
    ["2024-01-15", "2024-01-20", 1],
    ["2024-03-10", "2025-01-10", 10],
    [null, "2027-11-20", 12],
    ["2024-11-20", "", 12],
  ])("%s to %s", (from, to, months) => {
    expect(monthsBetween(from, to)).toBe(months);
  });
});

describe("rateWarning", () => {
  it.each([
    ["71", "71% looks high. Did you mean 7.10%?"],
    ["50.5", "50.5% looks high. Did you mean 5.05%?"],
    ["50", null],
    ["7.1", null],
    ["", "Enter the new rate"],
  ])("%s", (typed, expected) => {
    expect(rateWarning(typed)).toBe(expected);
  });
});

const fd = { principal: 100_000, rate: 7, start: "2025-06-01", maturity: "2026-06-01", compounding: "quarterly", payout: "cumulative", account_kind: "nro", issuer: "bank" };

describe("renewalDefaults", () => {
  it("starts from the value after TDS on the renewal date and keeps the term's length", () => {
    const { value, tds } = fdValueAfterTds(fd, "2026-06-01", tdsPolicy(fd));
    expect(tds).toBeGreaterThan(0);
    expect(renewalDefaults(fd, "2026-06-01")).toEqual({ received: String(Math.round(value)), tds: String(Math.round(tds)), amount: String(Math.round(value)), maturity: "2027-06-01" });
  });

  it("pays a payout deposit back its principal", () => {
    expect(renewalDefaults({ ...fd, payout: "payout" }, "2026-06-01")).toMatchObject({ received: "100000", tds: "0" });
  });
});

const form = { date: "2026-06-01", received: "104000", tds: "700", amount: "110000", rate: "7.1", maturity: "2027-06-01" };

describe("renewalChecks", () => {
  it.each([
    ["received", "0", "Enter the amount"],
    ["received", "-50,000", "Enter the amount"],
    ["received", "1.04L", null],
    ["amount", "-50000", "Enter the amount"],
    ["amount", "abc", "Enter an amount, like 25,000 or 1.5L"],
    ["amount", "10001 cr", "Enter at most ₹10,000 crore"],
    ["tds", "", null],
    ["tds", "0", null],
    ["tds", "abc", "Enter a number"],
    ["tds", "-5", "Can't be negative"],
    ["rate", "", "Enter the new rate"],
    ["rate", "71", "71% looks high. Did you mean 7.10%?"],
    ["rate", "-5", "Enter a rate above 0%"],
    ["rate", "-7", "Enter a rate above 0%"],
    ["rate", "0", "Enter a rate above 0%"],
    ["rate", "7.1", null],
  ] as const)("%s %j → %s", (key, typed, expected) => {
    expect(renewalChecks[key](typed)).toBe(expected);
  });

  it.each([
    ["2026-06-01", "2027-06-01", null],
    ["2026-06-01", "2026-06-01", "Must be after the renewal date"],
    ["2026-06-01", "2026-01-01", "Must be after the renewal date"],
  ])("a maturity on %s after a renewal on %s", (date, maturity, expected) => {
    expect(maturityRefusal(date, maturity)).toBe(expected);
  });

  it.each([
    ["", 0],
    ["1,04,000", 104_000],
    ["-5", null],
  ])("a hint reads %j as %s", (typed, expected) => {
    expect(hintFigure(typed, renewalChecks.received)).toBe(expected);
  });
});

describe("renewedData", () => {
  it("moves the old term into the history at what it paid before TDS and keeps the other keys", () => {
    const renewed = renewedData({ ...fd, history: [{ principal: 1 }] }, form);
    expect(renewed).toMatchObject({ principal: 110_000, rate: 7.1, start: "2026-06-01", maturity: "2027-06-01", account_kind: "nro", issuer: "bank" });
    expect(renewed.history).toEqual([
      { principal: 1 },
      { principal: 100_000, rate: 7, start: "2025-06-01", maturity: "2026-06-01", compounding: "quarterly", payout: "cumulative", maturity_value: 104_700, tds: 700, renewed_on: "2026-06-01" },
    ]);
  });
});

describe("followDate", () => {
  const start = { date: "2026-06-01", ...renewalDefaults(fd, "2026-06-01"), rate: "7" };

  it("moves every default with the date until it is typed over", () => {
    const moved = followDate(fd, start, new Set(), "2026-07-01");
    expect(moved).toEqual({ ...renewalDefaults(fd, "2026-07-01"), date: "2026-07-01", rate: "7" });
  });

  it("keeps what was typed; the amount follows a typed received", () => {
    const typed = followDate(fd, { ...start, received: "99000", maturity: "2029-01-01" }, new Set(["received", "maturity"] as const), "2026-07-01");
    expect(typed).toMatchObject({ received: "99000", amount: "99000", maturity: "2029-01-01" });
  });

  it("keeps the maturity when the date is cleared", () => {
    expect(followDate(fd, start, new Set(), "").maturity).toBe(start.maturity);
  });
});
