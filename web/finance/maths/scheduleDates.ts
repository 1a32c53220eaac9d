import { addMonths } from "../../format";
import { stepMonths } from "./frequency";

/** How many dates a schedule lists unless told otherwise. */
export const longestSchedule = 1200;

/**
 * The schedule's date number `index` (0 is `start`), every step of the
 * frequency (12 months for an unknown one). Each date is counted from the
 * start, so 31 Jan stays a month end; "" when the start is unreadable.
 */
export function scheduleDate(start: string, frequency: string, index: number): string {
  return addMonths(start, index * stepMonths(frequency, 12));
}

/** The schedule's dates while not after `end`, at most `atMost` of them. */
export function scheduleDates(start: string, frequency: string, end: string, atMost = longestSchedule): string[] {
  const dates: string[] = [];
  for (let i = 0; dates.length < atMost; i++) {
    const date = scheduleDate(start, frequency, i);
    if (!date || date > end) break;
    dates.push(date);
  }
  return dates;
}

const monthIndex = (iso: string) => Number(iso.slice(0, 4)) * 12 + Number(iso.slice(5, 7));

/**
 * How many dates `scheduleDates` gives, without writing them: a pension
 * valued at every month end of a chart would otherwise list its whole
 * schedule for each one.
 */
export function scheduleCount(start: string, frequency: string, end: string, atMost = longestSchedule): number {
  const first = scheduleDate(start, frequency, 0);
  if (!first || first > end || !(atMost > 0)) return 0;
  // Each step moves the month on by exactly one step, so only the last
  // candidate can be past the end, by its day.
  let last = Math.min(Math.floor((monthIndex(end) - monthIndex(first)) / stepMonths(frequency, 12)), Math.ceil(atMost) - 1);
  if (!Number.isFinite(last)) return scheduleDates(start, frequency, end, atMost).length;
  while (last > 0 && !(scheduleDate(start, frequency, last) <= end)) last--;
  return last + 1;
}
