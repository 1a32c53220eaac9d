import { describe, expect, it } from "vitest";
import { deltaTone } from "./deltaTone";

describe("deltaTone", () => {
  it.each([
    [1, "up"],
    [-1, "dn"],
    [1e-9, "up"],
    [1e-10, null],
    [-1e-10, null],
    [0, null],
    [null, null],
    [undefined, null],
    [Number.NaN, null],
    [Number.POSITIVE_INFINITY, null],
  ])("%s gives %s", (value, expected) => {
    expect(deltaTone(value)).toBe(expected);
  });
});
