import { expect, test } from "vitest";
import { formatMegabytes } from "./fileSize";

test.each([
  { bytes: 2_500_000, digits: 1, text: "2.4 MB" },
  { bytes: 1_048_576, digits: 1, text: "1.0 MB" },
  { bytes: 52_429, digits: 2, text: "0.05 MB" },
  { bytes: 0, digits: 1, text: "0.0 MB" },
])("$bytes bytes with $digits decimals read $text", ({ bytes, digits, text }) => {
  expect(formatMegabytes(bytes, digits)).toBe(text);
});
