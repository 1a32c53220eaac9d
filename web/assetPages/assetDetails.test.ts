import { describe, expect, it } from "vitest";
import { assetCatalog } from "../finance";
import { depositSummaryOf, detailLines } from "./assetDetails";
import { holding } from "./holdingFixture";

describe("detailLines", () => {
  it("lists filled fields shown for the data, without the id field, with their labels and formats", () => {
    const data = { policy_no: "P-1", sum_assured: 10000000, premium: 1000, frequency: "monthly", start: "", next_due: "2026-07-01" };
    expect(detailLines(assetCatalog.term, data, new Map())).toEqual([
      { key: "sum_assured", label: "Sum assured", value: "₹1,00,00,000" },
      { key: "premium", label: "Premium", value: "₹1,000" },
      { key: "frequency", label: "How often", value: "Monthly" },
      { key: "next_due", label: "Next premium due on", value: "1 Jul 2026" },
    ]);
  });

  it("links a linked property by its name, or as a property when it is gone", () => {
    const field = assetCatalog.loan.fields.find((f) => f.kind === "property")!;
    const data = { kind: "Home loan", [field.key]: 5 };
    const line = (names: Map<number, string>) => detailLines(assetCatalog.loan, data, names).find((l) => l.key === field.key);
    expect(line(new Map([[5, "Whitefield flat"]]))).toMatchObject({ value: "Whitefield flat", href: "/property/5" });
    expect(line(new Map())).toMatchObject({ value: "A property" });
  });
});

describe("depositSummaryOf", () => {
  const data = { principal: 1000, rate: 7, start: "2025-01-01", maturity: "2027-01-01", compounding: "quarterly" };

  it("is none for a type that is not a deposit", () => {
    expect(depositSummaryOf(holding("rd", data), "2026-06-01", () => 1)).toBeNull();
  });

  it("turns a deposit abroad into rupees, and into nothing without a rate", () => {
    const inRupees = depositSummaryOf(holding("fd", data), "2026-06-01", () => 1)!;
    const abroad = depositSummaryOf(holding("fd", data, { currency: "USD" }), "2026-06-01", () => 85)!;
    expect(abroad.invested).toBeCloseTo(inRupees.invested * 85);
    expect(abroad.gain).toBeCloseTo(inRupees.gain * 85);
    expect(depositSummaryOf(holding("fd", data, { currency: "USD" }), "2026-06-01", () => Number.NaN)!.invested).toBe(0);
  });
});
