import { describe, expect, it } from "vitest";
import type { Bank, RollingComparison } from "../../finance";
import { rollingComparisonText } from "./rollingComparisonText";

const bank: Bank = { bank: "axis", name: "Axis Bank", aliases: [], cards: [] };
const comparison = (extra: Partial<RollingComparison>): RollingComparison => ({ skipped: null, asOf: "2026-12-15", actual: 1_00_000, strategies: [], ...extra });
const strategy = (key: string, value: number, staleRolls = 0) => ({ key, label: `Rolling ${key} FDs`, value, staleRolls });

describe("rollingComparisonText", () => {
  it.each([
    ["payout", "The whole-holding comparison needs the interest reinvested, and this FD pays its interest out."],
    ["withdrawal", "The whole-holding comparison needs the interest reinvested, and money was taken out at a renewal."],
  ] as const)("explains a %s skip", (skipped, text) => {
    expect(rollingComparisonText(comparison({ skipped, actual: null }), bank)).toEqual({ kind: "note", text });
  });

  it.each([
    ["no terms", comparison({ skipped: "no_terms", actual: null })],
    ["no card at the start", comparison({ skipped: "no_card", strategies: [] })],
    ["no strategies", comparison({})],
  ])("says nothing for %s", (_, skip) => {
    expect(rollingComparisonText(skip, bank)).toBeNull();
  });

  it("names the best length when it beats the terms, and lists every path against them", () => {
    const text = rollingComparisonText(comparison({ strategies: [strategy("1 year", 99_500), strategy("3 years", 1_02_500, 2), strategy("5 years", 1_02_500)] }), bank);
    expect(text).toEqual({
      kind: "table",
      sentence: "Rolling 3 years FDs would be worth ₹1,02,500 on 15 Dec 2026, ₹2,500 more than the terms you chose.",
      worthOn: "Worth on 15 Dec 2026",
      rows: [
        { label: "The terms you chose", value: "₹1,00,000", against: null, yours: true },
        { label: "Rolling 1 year FDs", value: "₹99,500", against: "−₹500", yours: false },
        { label: "Rolling 3 years FDs · some renewals use a card that may have changed by then", value: "₹1,02,500", against: "+₹2,500", yours: false },
        { label: "Rolling 5 years FDs", value: "₹1,02,500", against: "+₹2,500", yours: false },
      ],
    });
  });

  it.each([
    ["within 0.1 % of the terms", 1_00_090],
    ["below the terms", 99_000],
  ])("credits the terms when the best length is %s", (_, value) => {
    const text = rollingComparisonText(comparison({ strategies: [strategy("2 years", value)] }), bank);
    expect(text).toMatchObject({ kind: "table", sentence: "The terms you chose did as well as any single length on Axis Bank's cards." });
  });
});
