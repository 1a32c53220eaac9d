import { describe, expect, test } from "vitest";
import { formatForeignMoney, formatMoney, formatMoneyShort, formatSignedMoney } from "./money";

describe("formatMoneyShort", () => {
  test.each([
    [0.4, "₹0"],
    [-0.4, "₹0"],
    [99_999.4, "₹99,999"],
    [99_999.5, "₹1.00\u00a0L"],
    [1_23_456, "₹1.23\u00a0L"],
    [9_99_999, "₹10.0\u00a0L"],
    [12_34_567, "₹12.3\u00a0L"],
    [99_94_999, "₹99.9\u00a0L"],
    [99_99_999, "₹1.00\u00a0Cr"],
    [1_00_00_000, "₹1.00\u00a0Cr"],
    [99_99_49_999, "₹99.99\u00a0Cr"],
    [99_99_50_000, "₹100\u00a0Cr"],
    [15_00_00_00_000, "₹1500\u00a0Cr"],
    [-2_50_000, "−₹2.50\u00a0L"],
    [-12_345, "−₹12,345"],
    [NaN, "—"],
  ])("%s is %s", (n, text) => {
    expect(formatMoneyShort(n)).toBe(text);
  });

  test("takes another symbol", () => {
    expect(formatMoneyShort(-2_50_000, "$")).toBe("−$2.50\u00a0L");
    expect(formatMoneyShort(500, "")).toBe("500");
  });
});

describe("formatMoney", () => {
  test.each([
    [1234567.5, "₹12,34,568"],
    [-1234567.4, "−₹12,34,567"],
    [-0.4, "₹0"],
    [-0.5, "−₹1"],
    [0, "₹0"],
    [Infinity, "—"],
  ])("%s is %s", (n, text) => {
    expect(formatMoney(n)).toBe(text);
  });

  test("compact gives the lakh and crore form", () => {
    expect(formatMoney(1_23_456, true)).toBe("₹1.23\u00a0L");
  });
});

describe("formatSignedMoney", () => {
  test.each([
    [0.2, false, "₹0"],
    [-0.2, true, "₹0"],
    [1_20_000, false, "+₹1.20\u00a0L"],
    [-500, false, "−₹500"],
    [1_20_000, true, "+₹1,20,000"],
    [-1234.6, true, "−₹1,235"],
    [NaN, false, "—"],
  ])("%s (full %s) is %s", (n, full, text) => {
    expect(formatSignedMoney(n, full)).toBe(text);
  });
});

describe("formatForeignMoney", () => {
  test.each([
    [1234567.891, "USD", "$1,234,567.89"],
    [12.5, "EUR", "€12.5"],
    [-12.5, "GBP", "−£12.5"],
    [-0.001, "USD", "$0"],
    [100, "SGD", "S$100"],
    [100, "AED", "AED\u00a0100"],
    [1000, "JPY", "¥1,000"],
    [1000, "INR", "₹1,000"],
    [1000, "CHF", "CHF\u00a01,000"],
    [1000, "constructor", "constructor\u00a01,000"],
  ])("%s %s is %s", (amount, currency, text) => {
    expect(formatForeignMoney(amount, currency)).toBe(text);
  });
});
