import { describe, expect, test } from "vitest";
import { basicExemption, incomeAfterStandardDeduction, rebate87A, slabTax } from "./newRegime";
import { slabRateEstimate } from "./slabRateEstimate";

// Figures by the new regime of section 115BAC as amended up to the Finance Act 2025.
describe("slab tax", () => {
  test.each([
    // FY 2025-26: 4 L nil, 4–8 L 5 %, 8–12 L 10 %, 12–16 L 15 %, 16–20 L 20 %, 20–24 L 25 %, above 30 %.
    [2025, 400_000, 0],
    [2025, 1_200_000, 60_000],
    [2025, 2_400_000, 300_000],
    [2025, 3_000_000, 480_000],
    // FY 2026-27 keeps FY 2025-26's slabs.
    [2026, 1_200_000, 60_000],
    // FY 2024-25: 3 L nil, 3–7 L 5 %, 7–10 L 10 %, 10–12 L 15 %, 12–15 L 20 %, above 30 %.
    [2024, 700_000, 20_000],
    [2024, 1_500_000, 140_000],
    // FY 2023-24: 3 L nil, 3–6 L 5 %, 6–9 L 10 %, 9–12 L 15 %, 12–15 L 20 %, above 30 %.
    [2023, 1_500_000, 150_000],
    [2023, 1_600_000, 180_000],
  ])("FY %i, income %i: %i", (fy, income, tax) => {
    expect(slabTax(income, fy)).toBeCloseTo(tax, 6);
  });

  test.each([
    [2025, 400_000],
    [2024, 300_000],
    [2023, 300_000],
  ])("FY %i leaves the first %i untaxed", (fy, limit) => {
    expect(basicExemption(fy)).toBe(limit);
  });
});

test.each([
  ["a salary takes the whole ₹75,000", 960_000, 960_000, 2025, 885_000],
  ["a smaller salary takes only itself", 500_000, 30_000, 2025, 470_000],
  ["no salary, no deduction", 500_000, 0, 2025, 500_000],
  ["FY 2023-24's deduction was ₹50,000", 960_000, 960_000, 2023, 910_000],
])("standard deduction: %s", (_, income, salary, fy, after) => {
  expect(incomeAfterStandardDeduction(income, salary, fy)).toBe(after);
});

describe("section 87A rebate", () => {
  test.each([
    ["all the tax up to ₹12 L in FY 2025-26", 60_000, 0, 1_200_000, 2025, 60_000],
    // Tax on ₹12.25 L is ₹63,750; with relief the tax is the ₹25,000 above the limit.
    ["marginal relief just above ₹12 L", 63_750, 0, 1_225_000, 2025, 38_750],
    ["no relief once the tax is below the income over the limit", 78_750, 0, 1_325_000, 2025, 0],
    ["never off the tax at special rates", 0, 40_000, 600_000, 2025, 0],
    // ₹12 L of slab income and a ₹1 L short-term equity gain: total income ₹13 L, tax ₹80,000 is below the ₹1 L over the limit.
    ["special-rate gains count in the total income that decides it", 60_000, 20_000, 1_300_000, 2025, 0],
    ["₹25,000 up to ₹7 L in FY 2024-25", 20_000, 0, 700_000, 2024, 20_000],
    ["and none above it without relief", 22_500, 0, 725_000, 2024, 0],
  ])("%s", (_, slabIncomeTax, specialTax, total, fy, rebate) => {
    expect(rebate87A(slabIncomeTax, specialTax, total, fy)).toBeCloseTo(rebate, 6);
  });
});

test.each([
  [2024, 700_000, 0.05],
  [2024, 700_001, 0.1],
  [2023, 600_001, 0.1],
  [2023, 1_500_001, 0.3],
])("FY %i: the slab of %i is %d", (fy, income, rate) => {
  expect(slabRateEstimate(income, fy)).toBe(rate);
});
