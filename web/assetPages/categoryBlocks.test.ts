import { describe, expect, it } from "vitest";
import { assetCatalog } from "../finance";
import { blockTextsOf, categoryBlocks, categoryBlockStats, insuranceKpisOf, loanKpisOf, propertyKpisOf } from "./categoryBlocks";
import { type CategoryRow, categoryRow } from "./categoryRow";
import { holding } from "./holdingFixture";

const today = "2026-06-01";
let nextId = 1;
const rowOf = (type: string, data: Record<string, unknown>, asset = {}): CategoryRow =>
  categoryRow(holding(type, data, { id: nextId++, ...asset }), assetCatalog[type], today, new Map());

describe("insuranceKpisOf", () => {
  it("counts a monthly term premium twelve times and a health premium once", () => {
    const rows = [
      rowOf("term", { sum_assured: 1e7, premium: 1000, frequency: "monthly", next_due: "2026-07-05" }, { name: "Click 2 Protect" }),
      rowOf("health", { sum_insured: 5e5, premium: 1000, frequency: "monthly", next_due: "2026-06-20" }, { name: "Family Floater" }),
    ];
    const [life, health, premiums, next] = insuranceKpisOf(rows, 1e7, 5e5);
    expect(life).toEqual({ label: "Life cover", value: "₹1.00\u00a0Cr", sub: "1 policy" });
    expect(health.value).toBe("₹5.00\u00a0L");
    expect(premiums).toEqual({ label: "Yearly premiums", value: "₹13,000", sub: "≈ ₹1,083 a month" });
    expect(next).toEqual({ label: "Next premium", value: "20 Jun", sub: "Family Floater · ₹1,000" });
  });

  it("says nothing is due without dates", () => {
    expect(insuranceKpisOf([], 0, 0)[3]).toEqual({ label: "Next premium", value: "—", sub: "Nothing due" });
  });
});

describe("categoryBlocks", () => {
  it("orders property blocks by open value and keeps insurance in catalog order", () => {
    const property = [rowOf("gold", { grams: 10, invested: 500 }), rowOf("real_estate", { current_value: 9e6, purchase_price: 5e6 })];
    expect(categoryBlocks("property", property).map((block) => block.type.type)).toEqual(["real_estate", "gold"]);
    const insurance = [
      rowOf("life", { sum_assured: 1, premium: 1, current_value: 9e5 }),
      rowOf("health", { sum_insured: 1e5, premium: 1 }),
      rowOf("term", { sum_assured: 1e3, premium: 1 }),
    ];
    expect(categoryBlocks("insurance", insurance).map((block) => block.type.type)).toEqual(["term", "health", "life"]);
  });
});

describe("categoryBlockStats", () => {
  it.each([
    ["term", { sum_assured: 1e7, premium: 1000, frequency: "monthly" }, [["cover", "₹1.00\u00a0Cr"], ["premium a year", "₹12,000"]]],
    ["other_asset", { current_value: 100, invested: 100.2 }, [["value", "₹100"]]],
    ["other_asset", { current_value: 100, invested: 80 }, [["value", "₹100"], ["cost", "₹80"]]],
  ])("%s %o", (type, data, expected) => {
    expect(categoryBlockStats(assetCatalog[type], [rowOf(type, data)]).map((stat) => [stat.label, stat.value])).toEqual(expected);
  });
});

describe("loanKpisOf and propertyKpisOf", () => {
  it("sums what is owed and the share repaid, and dates the last maturity", () => {
    const rows = [rowOf("loan", { kind: "Car loan", principal: 500000, rate: 9, months: 60, start: "2024-06-05" })];
    const [outstanding, , emis, free] = loanKpisOf(rows, today);
    expect(outstanding.sub).toMatch(/^1 loan · \d+% of ₹5.00\u00a0L repaid$/);
    expect(emis.value).not.toBe("₹0");
    expect(free.value).toBe("May 2029");
    expect(free.sub).toMatch(/^in 2 yr 1\d? mo$/);
  });

  it("counts gold at its purity and SGB grams as they are", () => {
    const rows = [rowOf("gold", { grams: 24, karat: "18", invested: 1 }), rowOf("gold", { grams: 11, invested: 1 }), rowOf("sgb", { grams: 5, issue_price: 1, issue_date: "2021-01-01" })];
    expect(propertyKpisOf(rows, null)[3]).toEqual({ label: "Gold", value: "33 g", sub: "no gold price yet" });
    expect(blockTextsOf(assetCatalog.gold, 7250.4).subtitle).toBe("24K at ₹7,250/g, including duty");
  });
});
