// Dates as the screens show them: "5 Jan 2024", "Jan 2024", "FY 2024-25".
import { MONTH_ABBR, parseIsoDate } from "./calendar";
import { DASH } from "./numberText";

const MONTH_NAMES = [
  "January", "February", "March", "April", "May", "June",
  "July", "August", "September", "October", "November", "December",
];
const WEEKDAY_NAMES = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];

function localDate(iso: string | null | undefined): Date | null {
  if (!iso) return null;
  const date = parseIsoDate(iso);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** Day without a leading zero, month abbreviation and year; "—" when empty. */
export function formatDate(iso: string | null | undefined): string {
  const date = localDate(iso);
  return date ? `${date.getDate()} ${MONTH_ABBR[date.getMonth()]} ${date.getFullYear()}` : DASH;
}

/** Month abbreviation and year of a "YYYY-MM" or ISO text; "—" when empty. */
export function formatMonth(month: string | null | undefined): string {
  const date = localDate(month);
  return date ? `${MONTH_ABBR[date.getMonth()]} ${date.getFullYear()}` : DASH;
}

/** The financial year that starts on 1 April of `startYear`: 2024 → "FY 2024-25". */
export function fyLabel(startYear: number): string {
  return `FY ${startYear}-${String((startYear + 1) % 100).padStart(2, "0")}`;
}

/** Day number and month abbreviation for calendar tiles; null when unreadable. */
export function dayAndMonth(iso: string): { day: number; month: string } | null {
  const date = localDate(iso);
  return date ? { day: date.getDate(), month: MONTH_ABBR[date.getMonth()] } : null;
}

/** Today in the long Indian-English form: "Tuesday, 15 December 2026". */
export function todayLong(now: Date = new Date()): string {
  return `${WEEKDAY_NAMES[now.getDay()]}, ${now.getDate()} ${MONTH_NAMES[now.getMonth()]} ${now.getFullYear()}`;
}
