import { expect, test } from "vitest";
import { parseSignedNumber } from "./signedNumber";

test.each([
  ["(1,234.50)", -1234.5],
  ["-12.5", -12.5],
  [" -12.5 ", -12.5],
  ["1,00,000.00", 100000],
  ["312.456", 312.456],
  ["(312.456", -312.456],
  ["12.5abc", 12.5],
  ["0.00", 0],
])("%s reads as %d", (text, value) => {
  expect(parseSignedNumber(text)).toBe(value);
});

test.each(["", "  ", "()", "-", "abc", ",,"])("%j reads as not-a-number", (text) => {
  expect(parseSignedNumber(text)).toBeNaN();
});
