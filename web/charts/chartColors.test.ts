import { describe, expect, it } from "vitest";
import { categoryColor, paletteColor } from "./chartColors";

describe("chart colours", () => {
  it.each([
    [0, "var(--cat-stocks)"],
    [7, "var(--cat-insurance)"],
    [8, "var(--cat-stocks)"],
    [13, "var(--cat-cash)"],
  ])("palette entry %s is %s", (index, expected) => {
    expect(paletteColor(index)).toBe(expected);
  });

  it("colours buckets by their token and unknown ones as other", () => {
    expect(categoryColor("real_estate")).toBe("var(--cat-property)");
    expect(categoryColor("mf_debt")).toBe("var(--cat-debt)");
    expect(categoryColor("crypto")).toBe("var(--cat-other)");
  });
});
