import { describe, expect, it } from "vitest";
import { chartSeries, seriesFrom } from "./chartSeries";
import { steppedTrack } from "./trackFixture";
import { valueChartRange } from "./valueChartRange";

const fund = steppedTrack(
  "Fund",
  [
    ["2023-01-15", 1_000],
    ["2023-04-01", 1_500],
  ],
  [
    ["2023-01-15", 1_000],
    ["2023-03-20", 300],
  ],
);
const loan = steppedTrack("Loan", [["2020-01-01", 9_000]], [["2020-01-01", 9_000]], true);

describe("seriesFrom", () => {
  it.each([
    ["the first money in", [fund], null, "2023-01-15"],
    ["never before the asset tracks start, whatever a loan did", [fund, loan], null, "2023-01-15"],
    ["no further back than the years asked", [fund], 0.25, "2023-03-30"],
    ["the start when the years reach past it", [fund], 5, "2023-01-15"],
    ["asOf without money", [], null, "2023-06-30"],
  ])("%s", (_, tracks, years, expected) => {
    expect(seriesFrom(tracks, "2023-06-30", years)).toBe(expected);
  });
});

describe("valueChartRange", () => {
  it.each([
    ["the whole history", null, { from: "2023-01-31", rise: 500, putIn: 300, growth: 200 }],
    ["the last quarter, counting what was held at its start as put in", 0.25, { from: "2023-03-31", rise: 500, putIn: 0, growth: 500 }],
  ])("%s", (_, years, expected) => {
    expect(valueChartRange([fund], "2023-06-30", years)).toEqual(expected);
  });

  it("is zeros from asOf without tracks", () => {
    expect(valueChartRange([], "2023-06-30", null)).toEqual({ from: "2023-06-30", rise: 0, putIn: 0, growth: 0 });
  });
});

describe("chartSeries", () => {
  it("gives a chart and its summary one series of the same tracks, and each period its own", () => {
    const tracks = [fund];
    const threeMonths = chartSeries(tracks, "2023-06-30", 0.25);
    expect(chartSeries(tracks, "2023-06-30", 0.25)).toBe(threeMonths);
    expect(chartSeries(tracks, "2023-06-30", null)).not.toBe(threeMonths);
    expect(chartSeries([fund], "2023-06-30", 0.25)).toEqual(threeMonths);
    expect(threeMonths.map((point) => point.date)).toEqual(["2023-03-31", "2023-04-30", "2023-05-31", "2023-06-30"]);
  });
});
