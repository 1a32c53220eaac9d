import { describe, expect, it } from "vitest";
import { amountRule, MAX_AMOUNT, MAX_UNITS, priceRule, rateRule, unitsRule, type ValueRule } from "./valueRules";

type Row = [text: string, expected: number | null | { refused: string }];

function expectRows(rule: ValueRule, rows: Row[]) {
  for (const [text, expected] of rows) {
    if (expected !== null && typeof expected === "object") {
      expect(rule.check(text), text).toBe(expected.refused);
      expect(() => rule.read(text), text).toThrow(expected.refused);
      expect(rule.accepted(text), text).toBeNull();
    } else {
      expect(rule.check(text), text).toBeNull();
      expect(rule.read(text), text).toBe(expected);
      expect(rule.accepted(text), text).toBe(expected);
    }
  }
}

const refused = (sentence: string) => ({ refused: sentence });

describe("the value rules", () => {
  it.each<[string, ValueRule, Row[]]>([
    [
      "an amount",
      amountRule(),
      [
        ["", null],
        ["   ", null],
        ["abc", refused("Enter an amount, like 25,000 or 1.5L")],
        ["12abc", refused("Enter an amount, like 25,000 or 1.5L")],
        // Exponents are not how people write money: refused, not read as a bare 1.
        ["1e20", refused("Enter an amount, like 25,000 or 1.5L")],
        ["0", refused("Enter an amount above ₹0")],
        ["-5", refused("Enter an amount above ₹0")],
        ["−500", refused("Enter an amount above ₹0")],
        ["0.01", 0.01],
        ["₹ 25,000", 25_000],
        ["1.5L", 150_000],
        ["10000cr", MAX_AMOUNT],
        ["1,00,00,00,00,000", MAX_AMOUNT],
        ["1,00,00,00,00,000.01", refused("Enter at most ₹10,000 crore")],
        ["10001 cr", refused("Enter at most ₹10,000 crore")],
        // Money is kept in paise: what rounds to ₹0.00 is not above ₹0, and a third decimal is not rounded away.
        ["0.004", refused("Enter an amount above ₹0")],
        ["-0.004", refused("Enter an amount above ₹0")],
        ["0.005", refused("Enter an amount with at most two decimals, like 1,500.50")],
        ["1500.555", refused("Enter an amount with at most two decimals, like 1,500.50")],
        ["1.234567k", refused("Enter an amount with at most two decimals, like 1,500.50")],
        ["1500.50", 1500.5],
        ["1500.500", 1500.5],
        ["₹1,50,000.50", 150_000.5],
        ["1.555L", 155_500],
        ["1.23456k", 1234.56],
        ["2.1234567 cr", 21_234_567],
      ],
    ],
    [
      "an amount where 0 means something",
      amountRule({ allowZero: true }),
      [
        ["0", 0],
        ["-0", 0],
        ["-5", refused("Enter ₹0 or more")],
        ["85,000", 85_000],
        ["0.00", 0],
        ["0.004", refused("Enter an amount with at most two decimals, like 1,500.50")],
      ],
    ],
    [
      "an amount with the screen's own sentence",
      amountRule({ tooLow: "Enter the take-home amount." }),
      [
        ["0", refused("Enter the take-home amount.")],
        ["-40,000", refused("Enter the take-home amount.")],
        ["abc", refused("Enter an amount, like 25,000 or 1.5L")],
      ],
    ],
    [
      "a rate",
      rateRule(),
      [
        ["", null],
        ["abc", refused("Enter a rate in percent, like 7.1")],
        ["1e20", refused("Enter a rate in percent, like 7.1")],
        ["0", refused("Enter a rate above 0%")],
        ["-7", refused("Enter a rate above 0%")],
        ["0.01", 0.01],
        ["7.1%", 7.1],
        ["50", 50],
        ["50.01", refused("Enter a rate of at most 50%")],
        ["1,000,000", refused("Enter a rate of at most 50%")],
      ],
    ],
    [
      "a rate with its own bound and 0 allowed (a no-cost EMI)",
      rateRule({ allowZero: true, max: 36 }),
      [
        ["0", 0],
        ["-0.5", refused("Enter a rate of 0% or more")],
        ["36", 36],
        ["40.5", refused("Enter a rate of at most 36%")],
      ],
    ],
    [
      "a rate that may fall (a what-if growth)",
      rateRule({ min: -20, max: 30 }),
      [
        ["-20", -20],
        ["0", 0],
        ["-20.5", refused("Enter a rate of at least −20%")],
        ["30.5", refused("Enter a rate of at most 30%")],
      ],
    ],
    [
      "units",
      unitsRule(),
      [
        ["", null],
        ["abc", refused("Enter a number of units, like 12.5")],
        ["1e20", refused("Enter a number of units, like 12.5")],
        ["0", refused("Enter units above 0")],
        ["-5", refused("Enter units above 0")],
        ["12.345", 12.345],
        ["100cr", MAX_UNITS],
        ["1,00,00,00,001", refused("Enter at most 100 crore units")],
        ["1,00,00,00,00,000", refused("Enter at most 100 crore units")],
      ],
    ],
    [
      "a price",
      priceRule(),
      [
        ["", null],
        ["abc", refused("Enter a price, like 1,234.50")],
        ["1e20", refused("Enter a price, like 1,234.50")],
        ["0", refused("Enter a price above ₹0")],
        ["-50", refused("Enter a price above ₹0")],
        ["7,450.25", 7_450.25],
        // A fund's NAV has four decimals: a price is not money in paise.
        ["123.4567", 123.4567],
        ["0.004", 0.004],
        ["10000cr", MAX_AMOUNT],
        ["1,00,00,00,00,001", refused("Enter a price of at most ₹10,000 crore")],
        ["1e12", refused("Enter a price, like 1,234.50")],
      ],
    ],
  ])("%s", (_name, rule, rows) => expectRows(rule, rows));

  it("keeps the largest amount and its paise exact in a double", () => {
    const paise = MAX_AMOUNT * 100;
    expect(Number.isSafeInteger(paise)).toBe(true);
    // A family's worth of the largest figures still adds up exactly.
    expect(Number.isSafeInteger(paise * 500)).toBe(true);
  });
});
