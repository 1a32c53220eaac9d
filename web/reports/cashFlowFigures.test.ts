import { describe, expect, test } from "vitest";
import type { IncomeRecord } from "../finance";
import { incomeTotals, monthCorrection, underRecorded, wealthBadge } from "./cashFlowFigures";

const income = (parts: Partial<IncomeRecord>): IncomeRecord => ({
  id: 1,
  memberId: 1,
  kind: "salary",
  name: "Salary",
  amount: 100_000,
  frequency: "monthly",
  start: "2024-04-01",
  end: null,
  raises: [],
  overrides: {},
  meta: {},
  ...parts,
});

describe("income totals", () => {
  test.each([
    { name: "a monthly salary and a yearly income", records: [income({}), income({ frequency: "yearly", amount: 240_000 })], totals: { monthly: 100_000, yearly: 1_440_000 } },
    { name: "quarterly and half-yearly spread per month", records: [income({ frequency: "quarterly", amount: 30_000 }), income({ frequency: "half-yearly", amount: 60_000 })], totals: { monthly: 20_000, yearly: 240_000 } },
    { name: "one-offs, ended ones and far-off starts count nothing", records: [income({ frequency: "once" }), income({ end: "2025-05-31" }), income({ start: "2025-08-01" })], totals: { monthly: 0, yearly: 0 } },
    { name: "a start within 31 days counts", records: [income({ start: "2025-07-10" })], totals: { monthly: 100_000, yearly: 1_200_000 } },
    { name: "the amount after the latest raise", records: [income({ raises: [{ from: "2025-04-01", amount: 120_000 }] })], totals: { monthly: 120_000, yearly: 1_440_000 } },
  ])("$name", ({ records, totals }) => expect(incomeTotals(records, "2025-06-15")).toEqual(totals));
});

describe("the month's badge", () => {
  const month = { change: 0, earned: 0, fromIncome: 0, notFromIncome: 0, partial: false };
  test.each([
    { figures: { ...month, change: 0.3, earned: 0.3 }, badge: "No change in March" },
    { figures: { ...month, change: -500, earned: -800, fromIncome: 300 }, badge: "March: investments fell" },
    { figures: { ...month, change: -500, earned: 100, notFromIncome: -600 }, badge: "March: more taken out than put in" },
    { figures: { ...month, change: 1000, earned: 1000 }, badge: "All of March's growth is from investments" },
    { figures: { ...month, change: 1000, earned: 1000, partial: true }, badge: "All of March's growth so far is from investments" },
    { figures: { ...month, change: 1000, earned: 300, fromIncome: 700 }, badge: "March: mostly from income" },
    { figures: { ...month, change: 1000, earned: -200, notFromIncome: 1200, partial: true }, badge: "March so far: mostly from money that isn't income" },
  ])("$badge", ({ figures, badge }) => expect(wealthBadge(figures, "March")).toBe(badge));
});

describe("the under-recorded warning", () => {
  test.each([
    { income: 400_000, invested: 600_000, hasIncome: true, shown: true },
    { income: 600_000, invested: 600_000.4, hasIncome: true, shown: false },
    { income: 0, invested: 600_000, hasIncome: false, shown: false },
  ])("₹$income income against ₹$invested invested", ({ income: received, invested, hasIncome, shown }) =>
    expect(underRecorded(received, invested, hasIncome)).toBe(shown),
  );
});

describe("a month correction", () => {
  test.each([
    { text: "85,000", result: { amount: 85_000 } },
    { text: "1.2L", result: { amount: 120_000 } },
    { text: "0", result: { amount: 0 } },
    { text: "lots", result: { error: expect.stringContaining("Enter the amount") } },
    { text: "", result: { error: expect.stringContaining("Enter the amount") } },
    { text: "-500", result: { error: expect.stringContaining("Enter the amount") } },
    { text: "10,000cr", result: { amount: 100_000_000_000 } },
    { text: "10,001cr", result: { error: "Enter at most ₹10,000 crore" } },
  ])("$text", ({ text, result }) => expect(monthCorrection(text)).toEqual(result));
});
