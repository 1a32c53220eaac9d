// Reading dated series (month-end history, price points) on any date. Both
// lookups binary-search, because tracks ask them for every month of a report.
import { daysBetween } from "../../format";

/** One dated value of a series; series are kept in date order. */
export type SeriesPoint = { date: string; value: number };

/** Index of the last point dated on or before the date, or −1 when every point is later. */
function lastIndexOnOrBefore(points: readonly SeriesPoint[], date: string): number {
  let low = 0;
  let high = points.length - 1;
  let found = -1;
  while (low <= high) {
    const mid = (low + high) >> 1;
    if (points[mid].date <= date) {
      found = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return found;
}

/** The value of the last point on or before the date; null before the first point (or without points). */
export function seriesValueAt(points: readonly SeriesPoint[], date: string): number | null {
  const i = lastIndexOnOrBefore(points, date);
  return i < 0 ? null : points[i].value;
}

/** The date of the last point on or before the date, or null. */
export function seriesDateAt(points: readonly SeriesPoint[], date: string): string | null {
  const i = lastIndexOnOrBefore(points, date);
  return i < 0 ? null : points[i].date;
}

/**
 * Linear by days between the neighbouring points; the first value before
 * the first point, the last after the last; null without points. Of two
 * points on one day the later one counts.
 */
export function interpolateSeries(points: readonly SeriesPoint[], date: string): number | null {
  if (points.length === 0) return null;
  const i = lastIndexOnOrBefore(points, date);
  if (i < 0) return points[0].value;
  if (i === points.length - 1 || points[i].date === date) return points[i].value;
  return linearBetween(points[i], points[i + 1], date);
}

/** The straight line from one point to a later one, read on a date between them. */
export function linearBetween(from: SeriesPoint, to: SeriesPoint, date: string): number {
  const span = daysBetween(from.date, to.date);
  if (span <= 0) return to.value;
  return from.value + ((to.value - from.value) * daysBetween(from.date, date)) / span;
}
