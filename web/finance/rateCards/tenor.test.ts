import { describe, expect, test } from "vitest";
import { addTenor, parseTenor, tenorLabel } from "./tenor";
import { bestSlabFor, slabCovers, slabLabel, slabReachesOneYear } from "./rateSlab";
import type { RateCard, RateSlab } from "./rateCardTypes";

describe("parseTenor", () => {
  test.each([
    ["1y", { years: 1, months: 0, days: 0 }],
    ["15m", { years: 0, months: 15, days: 0 }],
    ["2y1d", { years: 2, months: 0, days: 1 }],
    ["6m1d", { years: 0, months: 6, days: 1 }],
    [" 1Y 3M ", { years: 1, months: 3, days: 0 }],
    ["400d", { years: 0, months: 0, days: 400 }],
  ])("%j", (text, tenor) => expect(parseTenor(text)).toEqual(tenor));

  test.each(["", "y", "1d2m", "1.5y", "1w", "2y-1d", null])("%j is not a tenor", (text) => {
    expect(parseTenor(text)).toBeNull();
  });
});

describe("addTenor", () => {
  test.each([
    ["2024-02-29", "2y1d", "2026-03-01"],
    ["2024-02-29", "1y", "2025-02-28"],
    ["2024-01-31", "1m", "2024-02-29"],
    ["2024-06-01", "9m1d", "2025-03-02"],
    ["2024-06-01", "400d", "2025-07-06"],
    ["2024-06-01", "soon", "2024-06-01"],
  ])("%s + %s = %s", (date, tenor, expected) => expect(addTenor(date, tenor)).toBe(expected));
});

test.each([
  ["1y3m1d", "1 year 3 months 1 day"],
  ["2y", "2 years"],
  ["400d", "400 days"],
  ["one year", "one year"],
])("tenorLabel %s", (text, label) => expect(tenorLabel(text)).toBe(label));

const slab = (from: string, to: string, rate: number, to_exclusive = false): RateSlab => ({ from, to, rate, to_exclusive });

test.each([
  [slab("400d", "400d", 7.1), "400 days"],
  [slab("1y", "2y", 6.8, true), "1 year to under 2 years"],
  [slab("7d", "45d", 3), "7 days to 45 days"],
])("slabLabel %j", (row, label) => expect(slabLabel(row)).toBe(label));

describe("slabCovers", () => {
  test.each([
    // "9m1d" to under "1y" from 2024-06-01 runs from 2025-03-02 to 2025-05-31.
    [slab("9m1d", "1y", 7.1, true), "2025-05-31", true],
    [slab("9m1d", "1y", 7.1, true), "2025-06-01", false],
    [slab("9m1d", "1y", 7.1, true), "2025-03-02", true],
    [slab("9m1d", "1y", 7.1, true), "2025-03-01", false],
    [slab("1y", "2y", 7), "2026-06-01", true],
    [slab("1y", "2y", 7, true), "2026-06-01", false],
  ])("%j to %s: %s", (row, maturity, covers) => expect(slabCovers(row, "2024-06-01", maturity)).toBe(covers));

  test.each([
    [slab("6m1d", "1y", 6, true), false],
    [slab("6m1d", "1y", 6), true],
    [slab("1y", "2y", 7), true],
    [slab("7d", "45d", 3), false],
  ])("%j reaches a year: %s", (row, reaches) => expect(slabReachesOneYear(row, "2024-06-01")).toBe(reaches));
});

test("bestSlabFor takes the highest covering rate, the first of equals", () => {
  const regular = slab("1y", "2y", 6.8, true);
  const amritKalash: RateSlab = { from: "400d", to: "400d", rate: 7.1, special: "Amrit Kalash" };
  const card: RateCard = { scheme: "domestic", effective: "2024-01-01", effective_basis: "stated", slabs: [regular, amritKalash, { ...amritKalash, special: "Copy" }] };
  expect(bestSlabFor(card, "2024-06-01", addTenor("2024-06-01", "400d"))).toBe(amritKalash);
  expect(bestSlabFor(card, "2024-06-01", "2025-08-01")).toBe(regular);
  expect(bestSlabFor(card, "2024-06-01", "2024-07-01")).toBeNull();
  expect(bestSlabFor(null, "2024-06-01", "2025-08-01")).toBeNull();
});
