import { describe, expect, test } from "vitest";
import { datedAfterUpTo, inDateOrder } from "./datedRange";

const list = ["2024-01-31", "2024-02-10", "2024-02-10", "2024-02-29", "2024-03-31"].map((date, i) => ({ date, i }));

describe("datedAfterUpTo", () => {
  test.each([
    ["2024-01-31", "2024-02-29", [1, 4]],
    ["2024-01-30", "2024-01-31", [0, 1]],
    ["2024-02-10", "2024-02-10", [3, 3]],
    ["2024-02-09", "2024-02-10", [1, 3]],
    ["2023-01-01", "2023-12-31", [0, 0]],
    ["2024-04-01", "2024-12-31", [5, 5]],
    ["2024-03-01", "2024-02-01", [4, 4]],
  ])("after %s up to %s", (a, b, range) => {
    expect(datedAfterUpTo(list, a, b)).toEqual(range);
    // The same items a full read would keep.
    const [from, to] = datedAfterUpTo(list, a, b);
    expect(list.slice(from, to)).toEqual(list.filter((item) => item.date > a && item.date <= b));
  });

  test("an empty list", () => {
    expect(datedAfterUpTo([], "2024-01-01", "2024-12-31")).toEqual([0, 0]);
  });
});

test("inDateOrder tells lists in date order, equal dates included, from others", () => {
  expect(inDateOrder(list)).toBe(true);
  expect(inDateOrder([])).toBe(true);
  expect(inDateOrder([{ date: "2024-02-01" }, { date: "2024-01-01" }])).toBe(false);
  const grown = [{ date: "2024-02-01" }];
  expect(inDateOrder(grown)).toBe(true);
  grown.push({ date: "2024-01-01" });
  expect(inDateOrder(grown)).toBe(false);
});
