// Recurring deposits, roll-forward, EMI, gold and schedules of dates.
import { describe, expect, test } from "vitest";
import { emiFor } from "./emi";
import { goldValue } from "./gold";
import { rdValue } from "./recurringDeposit";
import { rollForward } from "./rollForward";
import { scheduleCount, scheduleDates } from "./scheduleDates";
import { toNumber } from "./toNumber";

describe("rdValue", () => {
  const deposit = { installment: 1000, rate: 0.07, start: "2024-01-01", months: 12 };

  test.each(["2023-12-31", "2023-01-01"])("on %s, before the first instalment, is nothing", (date) => {
    expect(rdValue(deposit, date)).toEqual({ value: 0, paid: 0 });
  });

  test("mid-month: whole months compound quarterly by a fractional power, the days are simple", () => {
    const days = (0.07 * 14) / 365;
    const expected = 1000 * 1.0175 ** (1 / 3) * (1 + days) + 1000 * (1 + days);
    const { value, paid } = rdValue(deposit, "2024-02-15");
    expect(paid).toBe(2000);
    expect(value).toBeCloseTo(expected, 8);
  });

  test("at and after maturity every instalment has compounded its whole months", () => {
    const expected = Array.from({ length: 12 }, (_, i) => 1000 * 1.0175 ** ((12 - i) / 3)).reduce((a, b) => a + b);
    for (const date of ["2025-01-01", "2026-06-30"]) {
      expect(rdValue(deposit, date).paid).toBe(12000);
      expect(rdValue(deposit, date).value).toBeCloseTo(expected, 8);
    }
  });

  test("without a start nothing is paid", () => {
    expect(rdValue({ ...deposit, start: "" }, "2025-01-01")).toEqual({ value: 0, paid: 0 });
  });
});

describe("rollForward", () => {
  test.each<[string, string, "smooth" | "fy", number]>([
    ["2024-01-01", "2025-01-01", "smooth", 1000 * 1.1 ** (366 / 365)],
    ["2024-03-31", "2024-05-15", "fy", 1000 * (1 + 0.1 / 12)], // April alone
    ["2024-03-31", "2024-04-30", "fy", 1000], // April not yet complete
    ["2024-03-31", "2025-04-01", "fy", 1100], // twelve months credited on 31 March
    ["2024-03-31", "2025-05-01", "fy", 1100 * (1 + 0.1 / 12)],
    ["2024-06-15", "2024-07-01", "fy", 1000 * (1 + 0.1 / 12)], // June counts from its 1st
    ["2024-03-15", "2024-04-01", "fy", 1000 + 100 / 12], // March accrues and is credited at once
    ["2024-05-01", "2024-05-01", "fy", 1000],
    ["2024-05-01", "2024-01-01", "smooth", 1000],
  ])("%s to %s (%s)", (from, to, mode, balance) => {
    expect(rollForward(1000, from, 0.1, to, mode)).toBeCloseTo(balance, 8);
  });
});

describe("emiFor", () => {
  test.each([
    [20_00_000, 0.085, 240, 17_356.46],
    [1_20_000, 0, 12, 10_000],
    [1_00_000, 0.1, 0, 0],
    [1_00_000, 0.1, -5, 0],
  ])("%d at %d for %d months is %d", (principal, rate, months, emi) => {
    expect(emiFor(principal, rate, months)).toBeCloseTo(emi, 2);
  });
});

test("goldValue scales by purity", () => {
  expect(goldValue(10, 22, 7200)).toBeCloseTo(66_000, 8);
  expect(goldValue(10, 24, 7200)).toBe(72_000);
});

describe("scheduleDates", () => {
  test.each([
    ["2024-01-31", "monthly", "2024-04-30", undefined, ["2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"]],
    ["2024-01-31", "quarterly", "2024-10-30", undefined, ["2024-01-31", "2024-04-30", "2024-07-31"]],
    ["2024-02-29", "yearly", "2026-03-01", undefined, ["2024-02-29", "2025-02-28", "2026-02-28"]],
    ["2024-01-01", "single", "2026-01-01", undefined, ["2024-01-01", "2025-01-01", "2026-01-01"]],
    ["2024-01-01", "monthly", "2030-01-01", 3, ["2024-01-01", "2024-02-01", "2024-03-01"]],
    ["2024-01-01", "monthly", "2023-12-31", undefined, []],
    ["", "monthly", "2030-01-01", undefined, []],
    ["2024-01-31", "monthly", "2024-04-29", undefined, ["2024-01-31", "2024-02-29", "2024-03-31"]],
  ])("from %s %s to %s, and how many without listing them", (start, frequency, end, atMost, dates) => {
    expect(scheduleDates(start, frequency, end, atMost)).toEqual(dates);
    expect(scheduleCount(start, frequency, end, atMost)).toBe(dates.length);
  });

  test("stops at 1,200 dates by default", () => {
    expect(scheduleDates("1900-01-01", "monthly", "9999-12-31")).toHaveLength(1200);
    expect(scheduleCount("1900-01-01", "monthly", "9999-12-31")).toBe(1200);
  });
});

test.each<[unknown, number]>([
  [12.5, 12.5],
  ["12,34,567.5", 1234567.5],
  [" 42 ", 42],
  ["", 0],
  [null, 0],
  [undefined, 0],
  ["abc", 0],
  ["12abc", 0],
  ["0x10", 0],
  [NaN, 0],
  [Infinity, 0],
  ["1e3", 1000],
  ["-7", -7],
])("toNumber(%j) is %d", (value, n) => {
  expect(toNumber(value)).toBe(n);
});
