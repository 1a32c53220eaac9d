import { describe, expect, it } from "vitest";
import { DOCUMENT_CATEGORIES, DOCUMENT_CATEGORY_COLORS } from "./documentCategories";

describe("the documents bar's colours", () => {
  it("give every category a colour of its own", () => {
    const colours = DOCUMENT_CATEGORIES.map((category) => DOCUMENT_CATEGORY_COLORS[category]);
    expect(colours.every(Boolean)).toBe(true);
    expect(new Set(colours).size).toBe(DOCUMENT_CATEGORIES.length);
  });
});
