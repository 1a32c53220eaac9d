import { expect, test } from "vitest";
import { rupeesToPaise } from "./paise";

test.each([
  [1.005, 101],
  [1234.565, 123457],
  [0.005, 1],
  [-0.005, 0],
  [-1.005, -100],
  [-1.006, -101],
  [0.1 + 0.2, 30], // 0.30000000000000004 is not a half
  [19.99, 1999],
  [1e-7, 0],
  [12345678.9, 1234567890],
  [0, 0],
  [-0, 0],
  [NaN, 0],
  [Infinity, 0],
])("%s rupees are %s paise", (rupees, paise) => {
  expect(Object.is(rupeesToPaise(rupees), paise)).toBe(true);
});
