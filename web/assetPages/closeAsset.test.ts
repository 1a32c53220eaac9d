import { describe, expect, it } from "vitest";
import { assetCatalog } from "../finance";
import { closeDefaults, closedChange, readClosing, reopenedChange } from "./closeAsset";
import { holding } from "./holdingFixture";

const today = "2026-06-01";

describe("closeDefaults", () => {
  it.each([
    ["gold", { grams: 10, invested: 50_000.6 }, { date: today, amount: "50001" }],
    ["loan", { principal: 100_000, outstanding: 20_000 }, { date: today, amount: "" }],
    ["term", { sum_assured: 1, premium: 1, end_date: "2026-01-01" }, { date: "2026-01-01", amount: "" }],
    ["term", { sum_assured: 1, premium: 1, end_date: "2030-01-01" }, { date: today, amount: "" }],
    ["sgb", { grams: 1, issue_price: 5000, issue_date: "2016-02-08" }, { date: "2024-02-08", amount: "5000" }],
  ])("%s %o", (type, data, expected) => {
    expect(closeDefaults(assetCatalog[type], holding(type, data), today)).toEqual(expected);
  });
});

describe("readClosing", () => {
  it.each([
    ["", "5", { error: "Enter the date" }],
    [today, "five", { error: "Enter the amount as a number" }],
    [today, " ", { closed: { date: today, amount: 0, how: "Sold" } }],
    [today, "1.5 L", { closed: { date: today, amount: 150_000, how: "Sold" } }],
    [today, "-5", { error: "Enter ₹0 or more" }],
    [today, "10001 cr", { error: "Enter at most ₹10,000 crore" }],
  ])("on %s with %s", (date, amount, expected) => {
    expect(readClosing("Sold", date, amount)).toEqual(expected);
  });
});

describe("closing and reopening", () => {
  const data = { grams: 10, terms: [1] };

  it("closing marks the row and keeps the rest of the data, setting nothing else", () => {
    const change = closedChange({ date: today, amount: 9, how: "Sold" })({ data });
    expect(change).toEqual({ is_closed: 1, data: { grams: 10, terms: [1], closed: { date: today, amount: 9, how: "Sold" } } });
  });

  it("reopening clears the mark and the closing", () => {
    const change = reopenedChange({ data: { ...data, closed: { date: today } } });
    expect(change).toEqual({ is_closed: 0, data });
    expect(change.data).not.toHaveProperty("closed");
  });
});
