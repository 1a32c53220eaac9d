import type { Track } from "../finance";
import { chartSeries } from "./chartSeries";

export type ValueChartRange = { from: string; rise: number; putIn: number; growth: number };

/** What the wealth chart shows in numbers: the rise, the money put in and the growth over its range. */
export function valueChartRange(tracks: readonly Track[], asOf: string, years: number | null | undefined): ValueChartRange {
  const points = chartSeries(tracks, asOf, years);
  const first = points[0];
  const last = points[points.length - 1];
  if (!first || !last) return { from: asOf, rise: 0, putIn: 0, growth: 0 };
  return {
    from: first.date,
    rise: last.assets - first.assets,
    putIn: last.invested - first.invested,
    growth: last.assets - last.invested,
  };
}
