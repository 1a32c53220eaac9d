// Dates as a person types them in the chosen format, and back.
import { isoFromParts, MONTH_ABBR } from "./calendar";
import { type DateFormat, getDateFormat } from "./dateFormatStore";

/** The ISO date written in a typed format, keeping its zero-padding; "" when not an ISO date. */
export function formatTypedDate(iso: string | null | undefined, format: DateFormat = getDateFormat()): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(iso ?? ""));
  if (!match) return "";
  const [, year, month, day] = match;
  switch (format) {
    case "mm/dd/yyyy":
      return `${month}/${day}/${year}`;
    case "yyyy-mm-dd":
      return `${year}-${month}-${day}`;
    case "dd-mmm-yyyy": {
      const abbr = MONTH_ABBR[Number(month) - 1];
      return abbr ? `${day}-${abbr}-${year}` : "";
    }
    default:
      return `${day}/${month}/${year}`;
  }
}

/** Index (1-12) of a month word by its first three letters, any case; 0 when unknown. */
export function monthNumberOf(word: string): number {
  const prefix = word.slice(0, 3).toLowerCase();
  return MONTH_ABBR.findIndex((abbr) => abbr.toLowerCase() === prefix) + 1;
}

/** A typed year: two digits are 2000-2050 up to 50 and 1951-1999 above; four stand as typed. */
function fullYear(text: string): number {
  const year = Number(text);
  if (text.length !== 2) return year;
  return year <= 50 ? 2000 + year : 1900 + year;
}

const dayMonthWordYear = /^(\d{1,2})[-/.\s]+([a-z]{3,9})[-/.,\s]+(\d{2}|\d{4})$/i;
const yearMonthDay = /^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})$/;
const twoNumbersYear = /^(\d{1,2})[-/.\s](\d{1,2})[-/.\s](\d{2}|\d{4})$/;
const eightDigits = /^(\d{2})(\d{2})(\d{4})$/;

/**
 * A typed date as ISO, or null. The first form that matches decides: day,
 * month word and year ("5 Jan, 2024", "05-january-24"); year, month, day
 * ("2024-1-5"); two numbers and a year (month first only under mm/dd/yyyy);
 * eight digits (DDMMYYYY, or MMDDYYYY under mm/dd/yyyy).
 */
export function parseTypedDate(text: string | null | undefined, format: DateFormat = getDateFormat()): string | null {
  const typed = String(text ?? "").trim();
  if (!typed) return null;
  const monthFirst = format === "mm/dd/yyyy";
  let match = dayMonthWordYear.exec(typed);
  if (match) {
    const month = monthNumberOf(match[2]);
    return month ? isoFromParts(fullYear(match[3]), month, Number(match[1])) : null;
  }
  match = yearMonthDay.exec(typed);
  if (match) return isoFromParts(Number(match[1]), Number(match[2]), Number(match[3]));
  match = twoNumbersYear.exec(typed) ?? eightDigits.exec(typed);
  if (match) {
    const [first, second] = [Number(match[1]), Number(match[2])];
    const year = fullYear(match[3]);
    return monthFirst ? isoFromParts(year, first, second) : isoFromParts(year, second, first);
  }
  return null;
}
