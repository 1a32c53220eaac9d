// Day counts for code that asks for the same dates over and over: every
// track on every month end of a chart, every money item of a growth span.
// Each date's text is read once and kept as its day number; the difference
// of two day numbers is exactly `daysBetween` of the dates, since that
// rounds away any clock change between them.
import { daysBetween } from "../../shell/format";

const epoch = "1970-01-01";
// A session meets a few thousand distinct dates; forget them all past this many.
const remembered = 50_000;
const dayNumbers = new Map<string, number>();

/** Days from 1970-01-01 to the date (NaN when it is unreadable). */
export function dayNumber(iso: string): number {
  let day = dayNumbers.get(iso);
  if (day === undefined) {
    if (dayNumbers.size >= remembered) dayNumbers.clear();
    day = daysBetween(epoch, iso);
    dayNumbers.set(iso, day);
  }
  return day;
}

/** `daysBetween(from, to)`, from remembered day numbers. */
export function daysApart(from: string, to: string): number {
  return dayNumber(to) - dayNumber(from);
}
