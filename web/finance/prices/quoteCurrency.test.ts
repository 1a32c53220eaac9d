import { describe, expect, test } from "vitest";
import { quoteCurrency } from "./quoteCurrency";

describe("quoteCurrency", () => {
  test.each([
    { code: "GBp", currency: "GBP", scale: 0.01 },
    { code: "GBX", currency: "GBP", scale: 0.01 },
    { code: "ZAc", currency: "ZAR", scale: 0.01 },
    { code: "ILA", currency: "ILS", scale: 0.01 },
    // The lookup is exact: pounds themselves and other spellings are whole units.
    { code: "GBP", currency: "GBP", scale: 1 },
    { code: "gbp", currency: "GBP", scale: 1 },
    { code: "ZAC", currency: "ZAC", scale: 1 },
    { code: "usd", currency: "USD", scale: 1 },
    { code: "INR", currency: "INR", scale: 1 },
    { code: null, currency: null, scale: 1 },
    { code: undefined, currency: null, scale: 1 },
    { code: "", currency: null, scale: 1 },
    // Not a key of the table even though every object has it.
    { code: "constructor", currency: "CONSTRUCTOR", scale: 1 },
  ])("$code is $currency at scale $scale", ({ code, currency, scale }) => {
    expect(quoteCurrency(code)).toEqual({ currency, scale });
  });
});
