// Dates inside imported statements, which are always written day first:
// "05-Jan-2024", "5 JAN 2024", "05/01/2024".
import { validIsoOrNull } from "./calendar";
import { monthNumberOf } from "./typedDate";

const dayMonthAbbrYear = /^(\d{1,2})[-/ ]([a-z]{3})[-/ ](\d{4})$/i;
const dayMonthYear = /^(\d{1,2})[-/](\d{1,2})[-/](\d{4})$/;

function isoOrNull(year: string, month: number, day: string): string | null {
  return validIsoOrNull(`${year}-${String(month).padStart(2, "0")}-${day.padStart(2, "0")}`);
}

/** ISO, or null when the text is not a real day-first date. */
export function parseDayFirstDate(text: string | null | undefined): string | null {
  const trimmed = String(text ?? "").trim();
  let match = dayMonthAbbrYear.exec(trimmed);
  if (match) {
    const month = monthNumberOf(match[2]);
    return month ? isoOrNull(match[3], month, match[1]) : null;
  }
  match = dayMonthYear.exec(trimmed);
  return match ? isoOrNull(match[3], Number(match[2]), match[1]) : null;
}
