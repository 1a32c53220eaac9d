// Day counts: how a span of days turns into a fraction of a year.
import { addMonths, daysBetween } from "../../format";

/**
 * `actual_366`: actual days, a day of a leap year counting 1/366;
 * `actual_365`: actual days over 365 always;
 * `periodic`: the yearly rate ÷ periods a year for each whole period, and
 * days ÷ 365 for the broken period.
 */
export const dayCountMethods = ["actual_366", "actual_365", "periodic"] as const;
export type DayCount = (typeof dayCountMethods)[number];

export function isDayCount(value: unknown): value is DayCount {
  return dayCountMethods.includes(value as DayCount);
}

export function isLeapYear(year: number): boolean {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

/**
 * Years from one date to a later one: days ÷ 365 for `actual_365`; for any
 * other method the span is cut at each 1 January and each piece counts its
 * days over its own year's length. 0 when `to` is not after `from` or a date
 * is unreadable.
 */
export function yearFraction(from: string, to: string, method: string = "actual_365"): number {
  if (!(to > from) || !Number.isFinite(daysBetween(from, to))) return 0;
  if (method === "actual_365") return daysBetween(from, to) / 365;
  let total = 0;
  let cursor = from;
  while (cursor < to) {
    const year = Number(cursor.slice(0, 4));
    if (!Number.isInteger(year)) return 0;
    const newYear = `${String(year + 1).padStart(4, "0")}-01-01`;
    const pieceEnd = newYear < to ? newYear : to;
    total += daysBetween(cursor, pieceEnd) / (isLeapYear(year) ? 366 : 365);
    cursor = pieceEnd;
  }
  return total;
}

/**
 * Whole periods of `months` months from start to end, counted from the start
 * each time (so month ends stay month ends), and the days left over.
 */
export function wholePeriods(start: string, end: string, months: number): { k: number; days: number } {
  if (!(end > start)) return { k: 0, days: 0 };
  const monthCount = (iso: string) => Number(iso.slice(0, 4)) * 12 + Number(iso.slice(5, 7));
  const difference = monthCount(end) - monthCount(start);
  if (!Number.isFinite(difference) || !(months > 0)) return { k: 0, days: 0 };
  let k = Math.floor(difference / months) + 1;
  while (k > 0 && addMonths(start, k * months) > end) k--;
  return { k, days: daysBetween(addMonths(start, k * months), end) };
}
