// A fetched price or rate series reduced to one point a month, as the
// history table keeps it.
import type { PricePoint } from "../../data";
import type { SeriesPoint } from "../maths";
import { monthEnd } from "./monthEnd";

/**
 * The latest point of each month, dated at the month's end once that month
 * is over; the running month's point keeps its own date.
 */
export function monthEndPoints(points: readonly PricePoint[], today: string): SeriesPoint[] {
  const latest = new Map<string, PricePoint>();
  for (const point of points) {
    const month = point.date.slice(0, 7);
    const kept = latest.get(month);
    if (!kept || point.date >= kept.date) latest.set(month, point);
  }
  return [...latest.values()]
    .map((point) => {
      const end = monthEnd(point.date);
      return { date: end < today ? end : point.date, value: point.nav };
    })
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}
