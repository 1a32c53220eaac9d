import { describe, expect, test } from "vitest";
import type { Track } from "../../finance";
import { txn as transaction } from "../../finance/portfolio/testing/portfolioData";
import type { Transaction } from "../../data";
import { position } from "../positionFixture";
import { growthGrid, growthPoints, holdingFlows, holdingValueOn } from "./holdingGrowth";
import { monthEndGrid, type PathResult, weeklyGrid } from "./whatIfPath";

const txn = (date: string, units: number, rupees: number, type = "buy"): Transaction => transaction(1, 1, date, units, null, { amount: rupees, type });

const track = (fields: Partial<Track>): Track => ({ key: "1:1", label: "", bucket: "stocks", memberId: 1, estimated: false, liability: false, value: () => 0, money: [], ...fields });

describe("holdingFlows", () => {
  const txns = [txn("2024-01-01", 10, 1000), txn("2024-05-01", 0, -50, "dividend"), txn("2024-06-01", 5, 0, "bonus")];
  test("without a track, money is every row with an amount and capital the ones that also move units", () => {
    expect(holdingFlows(undefined, txns)).toEqual({
      money: [
        { date: "2024-01-01", amount: 1000 },
        { date: "2024-05-01", amount: -50 },
      ],
      capital: [{ date: "2024-01-01", amount: 1000 }],
    });
  });
  test("the track's own flows win", () => {
    const money = [{ date: "2024-01-01", amount: 83_000 }];
    const capital = [{ date: "2024-01-01", amount: 82_000 }];
    expect(holdingFlows(track({ money, capital }), txns)).toEqual({ money, capital });
  });
});

test.each([
  ["2023-12-15", weeklyGrid],
  ["2012-01-01", weeklyGrid],
  ["2010-12-15", monthEndGrid],
])("a first investment on %s is charted on its grid", (first, grid) => {
  expect(growthGrid(first, "2026-12-15")).toBe(grid);
});

describe("holdingValueOn", () => {
  const txns = [txn("2024-03-01", 10, 1000), txn("2024-06-01", -4, -600, "sell"), txn("2024-06-01", 2, 300)];
  const series = [
    { date: "2024-02-01", value: 100 },
    { date: "2024-05-01", value: 150 },
  ];
  // Today 8 units at 150 are worth 2,400 in rupees: a scale of 2 (an exchange rate, say).
  const pos = position({ units: 8, price: 150, value: 2400 });
  const valueOn = holdingValueOn(pos, txns, series, undefined, "2026-12-15");
  test.each([
    ["before any units", "2024-02-15", 0],
    ["the units then at the price then, scaled", "2024-05-15", 10 * 150 * 2],
    ["both rows of one day counted", "2024-06-01", 8 * 150 * 2],
    ["today the position's value", "2026-12-15", 2400],
  ])("%s", (_, date, value) => {
    expect(valueOn(date)).toBeCloseTo(value);
  });
  test("before the series starts the first price is used", () => {
    const early = [txn("2023-01-01", 1, 90)];
    expect(holdingValueOn(position({ units: 1, price: 150, value: 150 }), early, series, undefined, "2026-12-15")("2023-06-01")).toBeCloseTo(100);
  });
  test("without a price the scale is 1, and without a series the track answers", () => {
    const noPrice = position({ units: 8, price: null, value: 999 });
    expect(holdingValueOn(noPrice, txns, series, undefined, "2026-12-15")("2024-05-15")).toBeCloseTo(1500);
    expect(holdingValueOn(noPrice, txns, [], track({ value: () => 777 }), "2026-12-15")("2024-05-15")).toBe(777);
    expect(holdingValueOn(noPrice, txns, [], undefined, "2026-12-15")("2024-05-15")).toBe(0);
  });
});

describe("growthPoints", () => {
  const path = (values: number[]): PathResult => ({
    points: ["2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"].map((date, i) => ({ date, value: values[i] })),
    value: values.at(-1)!,
    invested: 0,
    withdrawn: 0,
    gain: 0,
    xirr: null,
    shortfall: 0,
    lateStart: null,
  });
  const capital = [
    { date: "2024-01-10", amount: 1000 },
    { date: "2024-02-10", amount: 500 },
    { date: "2024-02-20", amount: -300 },
    { date: "2024-04-01", amount: -2000 },
  ];
  test("money put in runs on, never below 0, with each point's trades and both paths", () => {
    const points = growthPoints(path([1000, 1300, 1400, 0]), [path([1, 2, 3, 4]), null], capital, "All", "2024-04-30");
    expect(points).toEqual([
      { date: "2024-01-31", value: 1000, invested: 1000, trade: "in", p1: 1, p2: null },
      { date: "2024-02-29", value: 1300, invested: 1200, trade: "both", p1: 2, p2: null },
      { date: "2024-03-31", value: 1400, invested: 1200, trade: null, p1: 3, p2: null },
      { date: "2024-04-30", value: 0, invested: 0, trade: "out", p1: 4, p2: null },
    ]);
  });
  test("a range drops the points before it but keeps the money put in before it", () => {
    const points = growthPoints(path([1000, 1300, 1400, 0]), [], capital, "1Y", "2025-03-15");
    expect(points.map((point) => [point.date, point.invested])).toEqual([
      ["2024-03-31", 1200],
      ["2024-04-30", 0],
    ]);
  });
});
