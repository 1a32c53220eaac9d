// Net worth and money put in at every month end, for the value-over-time charts.
import { addDays } from "../../shell/format";
import type { Track } from "../tracks";
import { monthEnd } from "./monthEnd";

export type MonthEndPoint = { date: string; assets: number; liabilities: number; invested: number };

const maxPoints = 400;

/** From the month end of `from` to `to` (the last point is `to` itself when it falls inside a month). */
export function monthEndSeries(tracks: readonly Track[], from: string, to: string): MonthEndPoint[] {
  const assets = tracks.filter((track) => !track.liability);
  const liabilities = tracks.filter((track) => track.liability);
  const sumOn = (list: readonly Track[], date: string) => list.reduce((sum, track) => sum + track.value(date), 0);
  const moneyBetween = (after: string, upTo: string) => {
    let sum = 0;
    for (const track of assets) for (const item of track.money) if (item.date > after && item.date <= upTo) sum += item.amount;
    return sum;
  };

  const points: MonthEndPoint[] = [];
  let date = monthEnd(from);
  if (date > to) date = to;
  let invested = sumOn(assets, date);
  let previous = date;
  while (points.length < maxPoints) {
    if (points.length > 0) invested += moneyBetween(previous, date);
    points.push({ date, assets: sumOn(assets, date), liabilities: sumOn(liabilities, date), invested });
    if (date >= to) break;
    previous = date;
    const next = monthEnd(addDays(date, 1));
    date = next > to ? to : next;
  }
  return points;
}
