import { describe, expect, it } from "vitest";
import { compactMoneyTick } from "./compactMoneyTick";

describe("compactMoneyTick", () => {
  it.each([
    [100_000, "₹1\u00a0L"],
    [150_000, "₹1.5\u00a0L"],
    [1_000_000, "₹10\u00a0L"],
    [1_230_000, "₹12.3\u00a0L"],
    [10_000_000, "₹1\u00a0Cr"],
    [25_000_000, "₹2.5\u00a0Cr"],
    [1_000_000_000, "₹100\u00a0Cr"],
    [-250_000, "−₹2.5\u00a0L"],
    [99_999, "₹99,999"],
    [0, "₹0"],
  ])("%s gives %s", (value, expected) => {
    expect(compactMoneyTick(value)).toBe(expected);
  });
});
