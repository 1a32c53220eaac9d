import { expect, test } from "vitest";
import { parseAmount } from "./amountParse";

test.each<[string | number | null | undefined, number | null]>([
  ["₹ 12,34,567", 1234567],
  ["1.5 cr", 15_000_000],
  ["1.1 crore", 11_000_000],
  ["2 Crores", 20_000_000],
  ["2.5L", 250_000],
  ["3 lac", 300_000],
  ["3 lacs", 300_000],
  ["4 lakh", 400_000],
  ["4 Lakhs", 400_000],
  ["Rs. 500", 500],
  ["rs 500", 500],
  ["INR 750.25", 750.25],
  ["\u22123k", -3000],
  ["\u201312", -12],
  ["-0", 0],
  ["5.", null],
  [".5", null],
  ["12%", 12],
  ["", null],
  ["   ", null],
  ["abc", null],
  ["1.2.3", null],
  ["5 m", null],
  ["--5", null],
  [42.5, 42.5],
  [NaN, null],
  [Infinity, null],
  [null, null],
  [undefined, null],
])("%j reads as %s", (value, amount) => {
  expect(parseAmount(value)).toBe(amount);
});
