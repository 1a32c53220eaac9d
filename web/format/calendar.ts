// ISO calendar dates (YYYY-MM-DD) in the local calendar. Only the first ten
// characters of a date text are read; a missing month or day counts as 1.

export const MONTH_ABBR = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"] as const;
export const DAY_MS = 86_400_000;

// Valuations write hundreds of thousands of dates, and padStart took a
// fifth of a chart's time in the desktop window's engine.
const twoDigits = Array.from({ length: 100 }, (_, n) => String(n).padStart(2, "0"));

function pad(n: number, width = 2): string {
  if (width === 2) {
    const text = twoDigits[n];
    if (text !== undefined) return text;
  }
  if (width === 4 && n >= 1000) return String(n);
  return String(n).padStart(width, "0");
}

const digit = (text: string, at: number) => text.charCodeAt(at) - 48;
const isDigitAt = (text: string, at: number) => {
  const code = text.charCodeAt(at);
  return code >= 48 && code <= 57;
};

/** Whether the text starts with four digits, a dash, two digits, a dash and two digits. */
function isPlainIso(text: string): boolean {
  if (text.length < 10 || text.charCodeAt(4) !== 45 || text.charCodeAt(7) !== 45) return false;
  return (
    isDigitAt(text, 0) && isDigitAt(text, 1) && isDigitAt(text, 2) && isDigitAt(text, 3) &&
    isDigitAt(text, 5) && isDigitAt(text, 6) && isDigitAt(text, 8) && isDigitAt(text, 9)
  );
}

/** Year, month (1-12) and day read from a date text; NaN parts when unreadable. */
function isoParts(iso: string): [number, number, number] {
  // Every stored date has this form, and valuations read millions of them.
  if (typeof iso === "string" && isPlainIso(iso)) {
    return [
      digit(iso, 0) * 1000 + digit(iso, 1) * 100 + digit(iso, 2) * 10 + digit(iso, 3),
      digit(iso, 5) * 10 + digit(iso, 6),
      digit(iso, 8) * 10 + digit(iso, 9),
    ];
  }
  const [year, month, day] = String(iso ?? "").slice(0, 10).split("-");
  const part = (text: string | undefined, missing: number) =>
    text === undefined || text === "" ? missing : /^\d+$/.test(text) ? Number(text) : NaN;
  return [part(year, NaN), part(month, 1), part(day, 1)];
}

function isoOf(year: number, month: number, day: number): string {
  return `${pad(year, 4)}-${pad(month)}-${pad(day)}`;
}

const monthLengths = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];

function daysInMonth(year: number, month: number): number {
  return month === 2 && isLeapYear(year) ? 29 : monthLengths[month - 1];
}

function isLeapYear(year: number): boolean {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

/** Local year, month and day of a date object, zero-padded; "" for an invalid date. */
export function toIsoDate(date: Date): string {
  if (Number.isNaN(date.getTime())) return "";
  return isoOf(date.getFullYear(), date.getMonth() + 1, date.getDate());
}

export function today(): string {
  return toIsoDate(new Date());
}

/** A date object at local midnight (an invalid date when the text is unreadable). */
export function parseIsoDate(iso: string): Date {
  const [year, month, day] = isoParts(iso);
  const date = new Date(2000, 0, 1);
  // setFullYear, unlike the constructor, keeps years 0-99 as written.
  date.setFullYear(year, month - 1, day);
  return date;
}

// A session meets a few thousand distinct dates, each asked for again and
// again by every valuation: a family's return alone reads tens of thousands.
// Each plain date of these years has a slot of its own, found from its
// digits, where looking the text up cost a hash of every new string.
const firstSlotYear = 1900;
const slotYears = 300;
let midnightSlots: Float64Array | null = null;

/** The slot of a plain date's midnight, or -1 outside the slots' years or for a month or day out of range. */
function midnightSlot(iso: string): number {
  if (typeof iso !== "string" || !isPlainIso(iso)) return -1;
  const year = digit(iso, 0) * 1000 + digit(iso, 1) * 100 + digit(iso, 2) * 10 + digit(iso, 3);
  const month = digit(iso, 5) * 10 + digit(iso, 6);
  const day = digit(iso, 8) * 10 + digit(iso, 9);
  if (year < firstSlotYear || year >= firstSlotYear + slotYears || month < 1 || month > 12 || day < 1 || day > 31) return -1;
  return ((year - firstSlotYear) * 12 + month - 1) * 31 + day - 1;
}

/** `parseIsoDate(iso).getTime()`, remembered for every plain date. */
export function localMidnight(iso: string): number {
  const slot = midnightSlot(iso);
  if (slot < 0) return parseIsoDate(iso).getTime();
  midnightSlots ??= new Float64Array(slotYears * 12 * 31).fill(NaN);
  let time = midnightSlots[slot];
  if (Number.isNaN(time)) {
    time = parseIsoDate(iso).getTime();
    midnightSlots[slot] = time;
  }
  return time;
}

/** Whole days from one date to another; rounding absorbs daylight-saving hours. */
export function daysBetween(from: string, to: string): number {
  return Math.round((localMidnight(to) - localMidnight(from)) / DAY_MS);
}

/** Years as days ÷ 365. */
export function yearsBetween(from: string, to: string): number {
  return daysBetween(from, to) / 365;
}

/**
 * n calendar months later (n may be negative), the day cut to the end of the
 * target month: 2024-01-31 + 1 month is 2024-02-29. "" when unreadable.
 */
export function addMonths(iso: string, n: number): string {
  const [year, month, day] = isoParts(iso);
  const months = year * 12 + (month - 1) + Math.trunc(n);
  if (!Number.isFinite(months) || !Number.isFinite(day)) return "";
  const targetYear = Math.floor(months / 12);
  const targetMonth = months - targetYear * 12 + 1;
  return isoOf(targetYear, targetMonth, Math.min(day, daysInMonth(targetYear, targetMonth)));
}

/** n days later on the calendar. "" when unreadable. */
export function addDays(iso: string, n: number): string {
  const [year, month, day] = isoParts(iso);
  // Calendar arithmetic in UTC: no local midnight can be skipped by a clock change.
  const date = new Date(0);
  date.setUTCFullYear(year, month - 1, day + Math.trunc(n));
  if (Number.isNaN(date.getTime())) return "";
  return isoOf(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate());
}

/** The text itself when it is a real calendar date written as ISO, else null. */
export function validIsoOrNull(text: string | null | undefined): string | null {
  if (typeof text !== "string" || text === "") return null;
  return toIsoDate(parseIsoDate(text)) === text ? text : null;
}

/** ISO, or null unless 1900 ≤ year ≤ 2200 and the month and day exist. */
export function isoFromParts(year: number, month: number, day: number): string | null {
  if (![year, month, day].every(Number.isInteger)) return null;
  if (year < 1900 || year > 2200 || month < 1 || month > 12) return null;
  if (day < 1 || day > daysInMonth(year, month)) return null;
  return isoOf(year, month, day);
}
