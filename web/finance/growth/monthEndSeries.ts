// Net worth and money put in at every month end, for the value-over-time charts.
import { addDays } from "../../format";
import { datedAfterUpTo, inDateOrder } from "../maths";
import type { Track } from "../tracks";
import { monthEnd } from "./monthEnd";

export type MonthEndPoint = { date: string; assets: number; liabilities: number; invested: number };

const maxPoints = 400;

/** The month ends from `from`'s to `to`, the last one `to` itself when it falls inside a month. */
function pointDates(from: string, to: string): string[] {
  const dates: string[] = [];
  let date = monthEnd(from);
  if (date > to) date = to;
  while (dates.length < maxPoints) {
    dates.push(date);
    if (date >= to) break;
    const next = monthEnd(addDays(date, 1));
    date = next > to ? to : next;
  }
  return dates;
}

/** Index of the first date on or after `date` in ascending `dates`, or `dates.length`. */
function firstOnOrAfter(dates: readonly string[], date: string): number {
  let low = 0;
  let high = dates.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (dates[mid] < date) low = mid + 1;
    else high = mid;
  }
  return low;
}

/** From the month end of `from` to `to` (the last point is `to` itself when it falls inside a month). */
export function monthEndSeries(tracks: readonly Track[], from: string, to: string): MonthEndPoint[] {
  const assets = tracks.filter((track) => !track.liability);
  const liabilities = tracks.filter((track) => track.liability);
  const sumOn = (list: readonly Track[], date: string) => list.reduce((sum, track) => sum + track.value(date), 0);
  const dates = pointDates(from, to);

  // The money of each step (after one point's date, up to the next's), summed
  // in one pass in the order the tracks and their money come.
  const moneyOfStep = new Array<number>(dates.length).fill(0);
  const last = dates[dates.length - 1];
  for (const track of assets) {
    const { money } = track;
    if (!inDateOrder(money)) {
      for (const item of money) {
        if (item.date <= dates[0]) continue;
        const step = firstOnOrAfter(dates, item.date);
        if (step < dates.length) moneyOfStep[step] += item.amount;
      }
      continue;
    }
    // In date order, only the money inside the series is read, and each
    // item's step follows on from the one before.
    const [from, to] = datedAfterUpTo(money, dates[0], last);
    let step = 1;
    for (let i = from; i < to; i++) {
      const item = money[i];
      while (dates[step] < item.date) step++;
      moneyOfStep[step] += item.amount;
    }
  }

  const points: MonthEndPoint[] = [];
  let invested = sumOn(assets, dates[0]);
  dates.forEach((date, i) => {
    if (i > 0) invested += moneyOfStep[i];
    points.push({ date, assets: sumOn(assets, date), liabilities: sumOn(liabilities, date), invested });
  });
  return points;
}
