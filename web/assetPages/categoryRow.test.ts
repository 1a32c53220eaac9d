import { describe, expect, it } from "vitest";
import { assetCatalog } from "../finance";
import { categoryRow, yearlyPremium } from "./categoryRow";
import { holding } from "./holdingFixture";

const today = "2026-06-01";
const rowOf = (type: string, data: Record<string, unknown>, names = new Map<number, string>()) =>
  categoryRow(holding(type, data), assetCatalog[type], today, names);

describe("yearlyPremium", () => {
  it.each([
    ["term", "monthly", 12_000],
    ["term", "quarterly", 4_000],
    ["term", "half-yearly", 2_000],
    ["term", undefined, 1_000],
    ["term", "single", 0],
    ["term", "fortnightly", 1_000],
    ["life", "monthly", 12_000],
    ["health", "monthly", 1_000],
  ])("%s paid %s", (type, frequency, expected) => {
    expect(yearlyPremium(holding(type, { premium: 1000, frequency }))).toBe(expected);
  });
});

describe("categoryRow", () => {
  it("values term and health policies at their cover, and dates them by the next premium", () => {
    const term = rowOf("term", { sum_assured: 1e7, premium: 1000, frequency: "monthly", next_due: "2026-06-15" });
    expect(term).toMatchObject({ value: 1e7, cover: 1e7, premium: 12_000, due: "2026-06-15", next: { date: "2026-06-15", amount: 1000 } });
    const health = rowOf("health", { sum_insured: 5e5, premium: 1000, frequency: "monthly", next_due: "2026-09-01" });
    expect(health).toMatchObject({ value: 5e5, premium: 1000, due: "2026-09-01" });
  });

  it("dates an SGB eight years after issue", () => {
    expect(rowOf("sgb", { grams: 10, issue_price: 5000, issue_date: "2021-03-09" }).due).toBe("2029-03-09");
  });

  it.each([
    ["2025-12-03", false],
    ["2025-12-02", true],
  ])("a value from %s is stale: %s", (valuedOn, stale) => {
    expect(rowOf("other_asset", { current_value: 100, valued_on: valuedOn }).stale).toBe(stale);
  });

  it("grows real estate held over a year by its yearly rate, and leaves a newer one without", () => {
    const old = rowOf("real_estate", { purchase_price: 100, current_value: 121, purchase_date: "2024-06-01" });
    expect(old.cagr).toBeCloseTo(0.1, 2);
    expect(old.gain).toBe(21);
    expect(rowOf("real_estate", { purchase_price: 100, current_value: 121, purchase_date: "2025-07-01" }).cagr).toBeNull();
    expect(rowOf("real_estate", { purchase_price: 0, current_value: 121, purchase_date: "2020-07-01" }).cagr).toBeNull();
  });

  it("groups and searches by kind, form and institution", () => {
    const gold = categoryRow(holding("gold", { form: "Coins / bars", grams: 5 }, { institution: "  " }), assetCatalog.gold, today, new Map());
    expect(gold.groups).toEqual({ institution: "—", kind: "Coins / bars" });
    expect(gold.search).toContain("Coins / bars");
    const car = rowOf("loan", { kind: "Bike EMI", principal: 100000, outstanding: 40000 });
    expect(car.groups.kind).toBe("Two-wheeler loan");
  });

  it("names the linked property of a loan and works out the share repaid without a schedule", () => {
    const loan = rowOf("loan", { kind: "Home loan", principal: 100000, outstanding: 40000, property_id: 9 }, new Map([[9, "Whitefield flat"]]));
    expect(loan.linked).toBe("Whitefield flat");
    expect(loan.loan).toBeNull();
    expect(loan.repaid).toBeCloseTo(0.6);
    expect(rowOf("loan", { principal: 0, outstanding: 10 }).repaid).toBe(0);
  });

  it("reads a scheduled loan's summary and the EMI due", () => {
    const loan = rowOf("loan", { kind: "Car loan", principal: 600000, rate: 9, months: 60, start: "2025-01-05" });
    expect(loan.loan).not.toBeNull();
    expect(loan.loanEmi).toBeGreaterThan(12_000);
    expect(loan.repaid).toBeGreaterThan(0);
  });
});
