import { expect, test } from "vitest";
import { byteNumbers } from "./byteNumbers";

const filled = (length: number) => Uint8Array.from({ length }, (_, i) => (i * 7919) % 256);

test.each([
  ["no bytes", new Uint8Array(0)],
  ["the extremes", new Uint8Array([0, 255])],
  ["one short of a slice", filled(8191)],
  ["exactly a slice", filled(8192)],
  ["one past a slice", filled(8193)],
  ["many slices", filled(50_000)],
  ["a view into a larger buffer", filled(20_000).subarray(5, 12_005)],
])("%s: the same numbers as Array.from, as a plain list", (_, bytes) => {
  const numbers = byteNumbers(bytes);
  expect(Array.isArray(numbers)).toBe(true);
  expect(JSON.stringify(numbers)).toBe(JSON.stringify(Array.from(bytes)));
});
