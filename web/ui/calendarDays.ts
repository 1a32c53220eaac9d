// The arithmetic of the calendar panel, on ISO dates.
import { addDays, addMonths, isoFromParts } from "../format";

export const MONTH_NAMES = [
  "January", "February", "March", "April", "May", "June",
  "July", "August", "September", "October", "November", "December",
] as const;

export const WEEKDAY_HEADS = ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"] as const;
export const WEEKDAY_NAMES = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"] as const;

/** A day as a person reads it out: "2026-12-01" is "1 December 2026". */
export function spokenDay(iso: string): string {
  return `${Number(iso.slice(8, 10))} ${MONTH_NAMES[Number(iso.slice(5, 7)) - 1]} ${Number(iso.slice(0, 4))}`;
}

/** `iso` held inside the optional bounds. */
export function clampDate(iso: string, min?: string, max?: string): string {
  if (min && iso < min) return min;
  if (max && iso > max) return max;
  return iso;
}

/**
 * Where the panel opens: the value, else `max` when it lies before today,
 * else today; held inside the bounds, because a disabled day cannot take focus.
 */
export function calendarStart(value: string | null | undefined, today: string, min?: string, max?: string): string {
  const start = value || (max && max < today ? max : today);
  return clampDate(start, min, max);
}

/** Where a key moves the focused day, or null for a key the grid does not handle. */
export function movedDate(iso: string, key: string): string | null {
  switch (key) {
    case "ArrowLeft":
      return addDays(iso, -1);
    case "ArrowRight":
      return addDays(iso, 1);
    case "ArrowUp":
      return addDays(iso, -7);
    case "ArrowDown":
      return addDays(iso, 7);
    case "PageUp":
      return addMonths(iso, -1);
    case "PageDown":
      return addMonths(iso, 1);
    default:
      return null;
  }
}

/** The cells of a month's grid, weeks from Monday: null for the blanks before the 1st. */
export function monthCells(year: number, month: number): Array<string | null> {
  const first = isoFromParts(year, month, 1);
  if (!first) return [];
  const blanks = (new Date(year, month - 1, 1).getDay() + 6) % 7;
  const cells: Array<string | null> = Array.from({ length: blanks }, () => null);
  for (let day = first; day.slice(0, 7) === first.slice(0, 7); day = addDays(day, 1)) cells.push(day);
  return cells;
}

/** The cells in rows of seven, the last row filled out with blanks. */
export function monthWeeks(year: number, month: number): Array<Array<string | null>> {
  const cells = monthCells(year, month);
  const weeks: Array<Array<string | null>> = [];
  for (let at = 0; at < cells.length; at += 7) {
    const week = cells.slice(at, at + 7);
    weeks.push([...week, ...Array.from({ length: 7 - week.length }, () => null)]);
  }
  return weeks;
}

/** 120 years from ten years ahead downwards, with `shown` added when it lies outside them. */
export function yearChoices(thisYear: number, shown: number): number[] {
  const years = Array.from({ length: 120 }, (_, i) => thisYear + 10 - i);
  if (!years.includes(shown)) years.push(shown);
  return years.sort((a, b) => b - a);
}
