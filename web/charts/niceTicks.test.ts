import { describe, expect, it } from "vitest";
import { niceTicks } from "./niceTicks";

describe("niceTicks", () => {
  it.each([
    [100, 0, 4, [0, 25, 50, 75, 100]],
    [0.5, 0, 4, [0, 0.25, 0.5]],
    [1_234_567, 0, 4, [0, 500_000, 1_000_000, 1_500_000]],
    [0, 0, 4, [0]],
    [1_000, -300, 4, [-500, 0, 500, 1_000]],
    [-200, -1_000, 4, [-1_000, -800, -600, -400, -200]],
    [7, 0, 4, [0, 2, 4, 6, 8]],
    [30, 0, 4, [0, 10, 20, 30]],
  ])("max %s, min %s in %s steps", (max, min, count, expected) => {
    expect(niceTicks(max, min, count)).toEqual(expected);
  });

  it("builds every tick as a whole number of steps, without decimal drift", () => {
    // Steps of 0.1 summed would give 0.30000000000000004 and 0.7999999999999999.
    expect(niceTicks(1, 0, 10)).toEqual([0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1]);
    expect(niceTicks(0.3, 0.1, 10).map(String)).toEqual(["0.1", "0.2", "0.3"]);
  });

  it("answers one tick for numbers it cannot place", () => {
    expect(niceTicks(Number.NaN)).toEqual([0]);
    expect(niceTicks(Number.POSITIVE_INFINITY)).toEqual([0]);
  });
});
