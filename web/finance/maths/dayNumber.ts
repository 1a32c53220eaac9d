// Day counts for code that asks for the same dates over and over: every
// track on every month end of a chart, every money item of a growth span.
// The calendar remembers each date's local midnight, so these cost a lookup
// or two; the difference of two day numbers is exactly `daysBetween` of the
// dates, since that rounds away any clock change between them.
import { daysBetween } from "../../shell/format";

const epoch = "1970-01-01";

/** Days from 1970-01-01 to the date (NaN when it is unreadable). */
export function dayNumber(iso: string): number {
  return daysBetween(epoch, iso);
}

/** `daysBetween(from, to)`, under the name the hot paths use. */
export function daysApart(from: string, to: string): number {
  return daysBetween(from, to);
}
