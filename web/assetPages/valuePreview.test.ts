import { describe, expect, it } from "vitest";
import { assetCatalog } from "../finance";
import { valuePreview } from "./valuePreview";

const today = "2026-06-01";

describe("valuePreview", () => {
  it.each([
    ["other_asset", { current_value: "2 L" }, "Value today ≈ ₹2,00,000"],
    ["loan", { kind: "Home loan", principal: "10 L", outstanding: "4,00,000" }, "Outstanding today ≈ ₹4,00,000"],
    ["other_asset", { current_value: "abc" }, ""],
    ["other_asset", { current_value: "0" }, ""],
    ["gold", { grams: "10", invested: "60000" }, ""],
  ])("%s %o", (type, typed, expected) => {
    expect(valuePreview(assetCatalog[type], {}, typed, null, today)).toBe(expected);
  });
});
