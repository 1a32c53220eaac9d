import { describe, expect, it } from "vitest";
import { percentDots } from "./percentDots";

const dotsOf = (values: number[], total?: number) =>
  percentDots(
    values.map((value, i) => ({ key: i, value })),
    total,
  ).map((share) => share.dots);

describe("percentDots", () => {
  it.each([
    ["exact shares stay", [98, 1, 1], [98, 1, 1]],
    ["remainders go to the largest first", [1, 1, 1], [34, 33, 33]],
    ["a tiny item keeps one dot, taken from the largest", [999, 1], [99, 1]],
    ["ties give back from the earliest", [50, 50, 0.1, 0.1, 0.1], [48, 49, 1, 1, 1]],
    ["values that are not positive are left out", [0, -5, 10], [100]],
    ["nothing to share", [0, 0], []],
    ["no items", [], []],
  ])("%s", (_, values, expected) => {
    expect(dotsOf(values)).toEqual(expected);
  });

  it("adds up to the total", () => {
    expect(dotsOf([3, 7, 11, 13, 17, 19, 23]).reduce((a, b) => a + b, 0)).toBe(100);
    expect(dotsOf([3, 7, 11], 10).reduce((a, b) => a + b, 0)).toBe(10);
  });

  it("gives a thousand equal items one dot each, a thousand in all", () => {
    const dots = dotsOf(Array.from({ length: 1_000 }, () => 5));
    expect(dots).toHaveLength(1_000);
    expect(dots.every((count) => count === 1)).toBe(true);
  });

  it("keeps the items' order and the items themselves", () => {
    const items = [
      { key: "gold", value: 10 },
      { key: "stocks", value: 90 },
    ];
    expect(percentDots(items).map((share) => share.item)).toEqual(items);
  });
});
