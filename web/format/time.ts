// Moments in time given as text: RFC 3339 stamps from the native side and the
// page ("2024-01-05T15:04:05+05:30") and the database's own UTC text
// ("2024-01-05 09:34:05"), shown in local time.
import { toIsoDate } from "./calendar";
import { formatDate } from "./dateDisplay";
import { DASH } from "./numberText";

const timePattern =
  /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?\s*(Z|[+-]\d{2}:?\d{2})?$/i;

/**
 * Milliseconds since the epoch, or null when the text is not a time. Parsed
 * here rather than by `Date` because engines disagree on the database's form;
 * a text without a zone is UTC, as every such text in the ledger is.
 */
export function parseTimeText(text: string | null | undefined): number | null {
  const match = timePattern.exec(String(text ?? "").trim());
  if (!match) return null;
  const [year, month, day, hour, minute, second] = match.slice(1, 7).map((part) => Number(part ?? 0));
  const millis = Number(`0.${match[7] ?? "0"}`) * 1000;
  const date = new Date(0);
  date.setUTCFullYear(year, month - 1, day);
  date.setUTCHours(hour, minute, second, Math.floor(millis));
  const sameFields =
    date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day &&
    date.getUTCHours() === hour && date.getUTCMinutes() === minute && date.getUTCSeconds() === second;
  if (!sameFields) return null;
  const zone = match[8]?.toUpperCase();
  if (!zone || zone === "Z") return date.getTime();
  const digits = zone.replace(":", "");
  const offsetMinutes = Number(digits.slice(1, 3)) * 60 + Number(digits.slice(3, 5));
  return date.getTime() - (digits[0] === "-" ? -1 : 1) * offsetMinutes * 60_000;
}

/** "5 Jan 2024, 3:04 pm" in local time; "—" when empty or not a time. */
export function formatDateTime(text: string | null | undefined): string {
  const millis = parseTimeText(text);
  if (millis === null) return DASH;
  const date = new Date(millis);
  const hour = date.getHours() % 12 || 12;
  const minutes = String(date.getMinutes()).padStart(2, "0");
  return `${formatDate(toIsoDate(date))}, ${hour}:${minutes} ${date.getHours() < 12 ? "am" : "pm"}`;
}

/**
 * "just now", "<n> min ago" or "<n> h ago" (whole units, rounded down) for a
 * time less than a day old; null for older, empty or unreadable times, where
 * callers show the date instead. A time in the future is "just now".
 */
export function timeAgo(text: string | null | undefined, now: Date | number = Date.now()): string | null {
  const millis = parseTimeText(text);
  if (millis === null) return null;
  const minutes = Math.floor((Number(now) - millis) / 60_000);
  if (minutes < 1) return "just now";
  if (minutes < 60) return `${minutes} min ago`;
  if (minutes < 24 * 60) return `${Math.floor(minutes / 60)} h ago`;
  return null;
}
