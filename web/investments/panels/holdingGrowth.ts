// A holding's own course for the growth panel: its money in and out, its
// value on past dates from a price history, and the chart's points.
import { type Position, type SeriesPoint, seriesValueAt, type Track } from "../../finance";
import type { Transaction } from "../../data";
import { addMonths, yearsBetween } from "../../format";
import { type Flow, type Grid, monthEndGrid, type PathResult, weeklyGrid } from "./whatIfPath";

export type GrowthRange = "1Y" | "3Y" | "5Y" | "All";
export type TradeMark = "in" | "out" | "both";
export type GrowthPoint = { date: string; value: number; invested: number; trade: TradeMark | null; p1: number | null; p2: number | null };

const noUnits = 1e-9;
const rangeYears: Record<GrowthRange, number | null> = { "1Y": 1, "3Y": 3, "5Y": 5, All: null };

const byDateAndId = (a: Transaction, b: Transaction) => (a.date < b.date ? -1 : a.date > b.date ? 1 : a.id - b.id);
const rupees = (txn: Transaction): Flow => ({ date: txn.date, amount: txn.amount_minor / 100 });

/** All the money in and out (`money`), and the part that bought or sold units (`capital`). */
export function holdingFlows(track: Track | undefined, txns: readonly Transaction[]): { money: Flow[]; capital: Flow[] } {
  const withMoney = txns.filter((txn) => txn.amount_minor !== 0);
  return {
    money: track?.money ?? withMoney.map(rupees),
    capital: track?.capital ?? withMoney.filter((txn) => txn.units !== 0).map(rupees),
  };
}

/** Weekly points for up to 15 years of history, month ends beyond that. */
export function growthGrid(firstDate: string, today: string): Grid {
  return yearsBetween(firstDate, today) <= 15 ? weeklyGrid : monthEndGrid;
}

/**
 * The holding's value on a date: today the position's own value; before, the
 * units held then at the series' price, scaled the way today's value is
 * (exchange rate, quote scale); without a series, the track's value.
 */
export function holdingValueOn(pos: Position, txns: readonly Transaction[], series: readonly SeriesPoint[], track: Track | undefined, today: string): (date: string) => number {
  const sorted = [...txns].sort(byDateAndId);
  const held: { date: string; units: number }[] = [];
  let units = 0;
  for (const txn of sorted) {
    units += txn.units;
    held.push({ date: txn.date, units });
  }
  const unitsOn = (date: string) => {
    let found = 0;
    for (const step of held) {
      if (step.date > date) break;
      found = step.units;
    }
    return found;
  };
  const priced = pos.price !== null && pos.price !== 0 && pos.units !== 0 ? pos.units * pos.price : 0;
  const scale = priced !== 0 ? pos.value / priced : 1;
  return (date) => {
    if (date >= today) return pos.value;
    if (series.length === 0) return track?.value(date) ?? 0;
    const unitsThen = unitsOn(date);
    if (unitsThen <= noUnits) return 0;
    return unitsThen * (seriesValueAt(series, date) ?? series[0].value) * scale;
  };
}

/** The chart's points in the range: value, money put in so far, trades since the point before, and the two paths. */
export function growthPoints(actual: PathResult, paths: readonly (PathResult | null)[], capital: readonly Flow[], range: GrowthRange, today: string): GrowthPoint[] {
  const years = rangeYears[range];
  const from = years === null ? "" : addMonths(today, -12 * years);
  const flows = [...capital].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  let next = 0;
  let invested = 0;
  const points: GrowthPoint[] = [];
  actual.points.forEach((point, i) => {
    let bought = false;
    let sold = false;
    for (; next < flows.length && flows[next].date <= point.date; next++) {
      invested += flows[next].amount;
      if (flows[next].amount > 0) bought = true;
      else sold = true;
    }
    if (point.date < from) return;
    points.push({
      date: point.date,
      value: point.value,
      invested: Math.max(0, invested),
      trade: bought && sold ? "both" : bought ? "in" : sold ? "out" : null,
      p1: paths[0]?.points[i]?.value ?? null,
      p2: paths[1]?.points[i]?.value ?? null,
    });
  });
  return points;
}
