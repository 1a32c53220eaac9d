import { describe, expect, test } from "vitest";
import { compoundValue, growthFactor } from "./compounding";
import { wholePeriods, yearFraction } from "./dayCount";

describe("compoundValue", () => {
  test("quarterly periodic across a broken period: two 1.75% credits, then 5 days simple", () => {
    const compounded = 1_00_000 * 1.0175 * 1.0175;
    expect(compoundValue(1_00_000, 0.07, "2024-01-15", "2024-07-20")).toBeCloseTo(compounded * (1 + (0.07 * 5) / 365), 8);
  });

  test("monthly credits from 31 January fall on each month end", () => {
    const r = 0.08;
    const expected = 1000 * (1 + (r * 29) / 365) * (1 + (r * 31) / 365) * (1 + (r * 30) / 365);
    expect(compoundValue(1000, r, "2024-01-31", "2024-04-30", "monthly", "actual_365")).toBeCloseTo(expected, 10);
  });

  test.each([
    ["simple, actual_365", "simple", "actual_365", 1_00_000 * (1 + (0.07 * 366) / 365)],
    ["simple, actual_366 over a leap year", "simple", "actual_366", 1_00_000 * 1.07],
    ["yearly periodic", "yearly", "periodic", 1_00_000 * 1.07],
    ["half-yearly periodic", "half-yearly", "periodic", 1_00_000 * 1.035 ** 2],
    ["an unknown compounding counts as quarterly", "weekly", "periodic", 1_00_000 * 1.0175 ** 4],
  ])("%s for 2024", (_, compounding, dayCount, value) => {
    expect(compoundValue(1_00_000, 0.07, "2024-01-01", "2025-01-01", compounding, dayCount)).toBeCloseTo(value, 8);
  });

  test("rounded credits are whole rupees, each on the value so far", () => {
    // 91, 91, 92, 92 days of 2024 at 7% on 1,00,000: 1745.21 → 1745, then on 1,01,745 …
    let value = 1_00_000;
    for (const days of [91, 91, 92, 92]) value += Math.round((value * 0.07 * days) / 365);
    expect(compoundValue(1_00_000, 0.07, "2024-01-01", "2025-01-01", "quarterly", "actual_365", true)).toBe(value);
  });

  test.each([
    ["end before start", "2024-05-01", "2024-01-01"],
    ["end on start", "2024-01-01", "2024-01-01"],
    ["no start", "", "2024-01-01"],
    ["unreadable end", "2024-01-01", "soon"],
  ])("%s gives the principal", (_, start, end) => {
    expect(compoundValue(5000, 0.07, start, end)).toBe(5000);
  });

  test("growthFactor is the value of one rupee, never rounded", () => {
    expect(growthFactor(0.07, "2024-01-01", "2024-07-01", "quarterly", "actual_365")).toBeCloseTo(
      compoundValue(1_00_000, 0.07, "2024-01-01", "2024-07-01", "quarterly", "actual_365") / 1_00_000,
      12,
    );
    expect(growthFactor(0.07, "2024-01-15", "2024-07-20")).toBeCloseTo(1.0175 ** 2 * (1 + (0.07 * 5) / 365), 12);
  });
});

describe("yearFraction", () => {
  test.each([
    ["2023-12-01", "2024-03-01", "actual_366", 31 / 365 + 60 / 366],
    ["2023-12-01", "2024-03-01", "actual_365", 91 / 365],
    ["2024-01-01", "2025-01-01", "actual_366", 1],
    ["2023-06-01", "2025-06-01", "actual_366", 214 / 365 + 1 + 151 / 365],
    ["2024-03-01", "2024-03-01", "actual_366", 0],
    ["2024-03-01", "2024-01-01", "actual_365", 0],
    ["", "2024-01-01", "actual_366", 0],
  ])("%s to %s under %s", (from, to, method, years) => {
    expect(yearFraction(from, to, method)).toBeCloseTo(years, 12);
  });
});

describe("wholePeriods", () => {
  test.each([
    ["2024-01-15", "2024-07-20", 3, { k: 2, days: 5 }],
    ["2024-01-31", "2024-04-30", 1, { k: 3, days: 0 }],
    ["2024-01-31", "2024-02-28", 1, { k: 0, days: 28 }],
    ["2024-01-31", "2024-02-29", 1, { k: 1, days: 0 }],
    ["2024-01-01", "2026-12-31", 12, { k: 2, days: 364 }],
    ["2024-05-01", "2024-01-01", 3, { k: 0, days: 0 }],
  ])("%s to %s in %i-month periods", (start, end, months, result) => {
    expect(wholePeriods(start, end, months)).toEqual(result);
  });
});
