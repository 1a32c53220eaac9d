import { describe, expect, it } from "vitest";
import { cashFlowLegendFor } from "./legends";

describe("cashFlowLegendFor", () => {
  it("names only the fields above 0 in some month, in the fixed order", () => {
    const months = [
      { income: 0, otherIn: 0, dues: 12_000, sips: 0 },
      { income: 90_000, otherIn: -1, dues: 0, sips: 0 },
    ];
    expect(cashFlowLegendFor(months).map((item) => item.label)).toEqual(["Income", "EMIs & premiums"]);
    expect(cashFlowLegendFor([])).toEqual([]);
  });
});
