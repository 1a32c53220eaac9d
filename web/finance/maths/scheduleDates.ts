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
