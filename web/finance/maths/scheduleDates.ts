import { addMonths } from "../../shell/format";
import { stepMonths } from "./frequency";

/**
 * Dates from `start` (included) every step of the frequency (12 months for
 * an unknown one) while not after `end`, at most `atMost` of them. Each date
 * is counted from the start, so 31 Jan stays a month end.
 */
export function scheduleDates(start: string, frequency: string, end: string, atMost = 1200): string[] {
  const step = stepMonths(frequency, 12);
  const dates: string[] = [];
  for (let i = 0; dates.length < atMost; i++) {
    const date = addMonths(start, i * step);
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
export function scheduleCount(start: string, frequency: string, end: string, atMost = 1200): number {
  const step = stepMonths(frequency, 12);
  const first = addMonths(start, 0);
  if (!first || first > end || !(atMost > 0)) return 0;
  // Each step moves the month on by exactly `step`, so only the last
  // candidate can be past the end, by its day.
  let last = Math.min(Math.floor((monthIndex(end) - monthIndex(first)) / step), Math.ceil(atMost) - 1);
  if (!Number.isFinite(last)) return scheduleDates(start, frequency, end, atMost).length;
  while (last > 0 && !(addMonths(start, last * step) <= end)) last--;
  return last + 1;
}
