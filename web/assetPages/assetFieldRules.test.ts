import { describe, expect, it } from "vitest";
import { assetCatalog } from "../finance";
import { assetFieldCheck, percentProblem } from "./assetFieldRules";

const checkOf = (type: string, key: string) => {
  const field = assetCatalog[type].fields.find((candidate) => candidate.key === key)!;
  return assetFieldCheck(assetCatalog[type], field)!;
};

describe("assetFieldCheck", () => {
  it.each([
    ["fd", "principal", "", null],
    ["fd", "principal", "abc", "Enter a number"],
    ["fd", "principal", "-50,000", "Enter an amount above ₹0"],
    ["fd", "principal", "0", "Enter an amount above ₹0"],
    ["fd", "principal", "1.5L", null],
    ["fd", "principal", "10000 cr", null],
    ["fd", "principal", "10001 cr", "Enter at most ₹10,000 crore"],
    ["fd", "principal", "1e14", "Enter a number"],
    ["fd", "rate", "-7", "Enter a rate above 0%"],
    ["fd", "rate", "0", "Enter a rate above 0%"],
    ["fd", "rate", "7.1", null],
    ["fd", "rate", "71", "71% looks high. Enter the rate as a percent, like 7.1"],
    ["fd", "rate", "0.07", "0.07% looks low. Enter the rate as a percent: 7 for 7%"],
    // 0 is a real answer for these: an empty account, a no-cost EMI, a zero-coupon bond.
    ["savings", "balance", "0", null],
    ["savings", "balance", "-1", "Enter ₹0 or more"],
    ["loan", "rate", "0", null],
    ["loan", "rate", "-1", "Enter a rate of 0% or more"],
    ["bond", "coupon", "0", null],
    ["real_estate", "stamp_duty", "0", null],
    ["real_estate", "purchase_price", "0", "Enter an amount above ₹0"],
    ["real_estate", "ownership_pct", "100", null],
    ["real_estate", "ownership_pct", "120", "Enter a rate of at most 100%"],
    ["gold", "grams", "-5", "Enter units above 0"],
    ["gold", "grams", "101 cr", "Enter at most 100 crore units"],
    ["rd", "months", "12", null],
    ["rd", "months", "0", "Enter a whole number of months above 0"],
    ["rd", "months", "12.5", "Enter a whole number of months above 0"],
    ["rd", "months", "5000", "Enter at most 1,200 months"],
  ])("%s %s %j → %s", (type, key, text, expected) => {
    expect(checkOf(type, key)(text)).toBe(expected);
  });

  it("leaves text, date and select fields to their own controls", () => {
    const field = assetCatalog.fd.fields.find((candidate) => candidate.kind === "date")!;
    expect(assetFieldCheck(assetCatalog.fd, field)).toBeUndefined();
  });
});

describe("percentProblem", () => {
  it.each([
    ["rate", 0.07, "0.07% looks low. Enter the rate as a percent: 7 for 7%"],
    ["rate", 0.075, "0.075% looks low. Enter the rate as a percent: 7.5 for 7.5%"],
    ["rate", 71, "71% looks high. Enter the rate as a percent, like 7.1"],
    ["rate", 50, null],
    ["rate", 0.5, null],
    ["rate", 0, null],
    ["rate", 7.1, null],
    ["ownership_pct", 100, null],
    ["ownership_pct", 0.2, null],
  ])("%s %s", (key, rate, expected) => {
    expect(percentProblem(key, rate)).toBe(expected);
  });
});
