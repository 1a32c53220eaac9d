import { describe, expect, test } from "vitest";
import { tableParts } from "./tableParts";

describe("tableParts", () => {
  test.each([
    ["no rows", 0, [0]],
    ["fewer rows than a part", 3, [3]],
    ["exactly one part", 4, [4]],
    ["one row over", 5, [4, 1]],
    ["several parts", 10, [4, 4, 2]],
  ])("%s", (_, count, sizes) => {
    const rows = Array.from({ length: count }, (_, index) => index);
    const parts = tableParts(rows, 4);
    expect(parts.map((part) => part.length)).toEqual(sizes);
    expect(parts.flat()).toEqual(rows);
  });
});
