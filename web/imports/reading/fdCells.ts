// Reading the cells of a deposit list: money, rates, dates and names as
// banks print them.
import { parseDayFirstDate } from "../../format";
import { longDate } from "./statementText";

/** Rupees from "₹ 12,34,567.00 Cr", "Rs. 5000", "INR 1,000"; null when it is no amount. */
export function parseMoneyCell(text: string): number | null {
  const bare = String(text ?? "")
    .replace(/₹|rs\.?|inr/gi, "")
    .replace(/\s*\b(cr|dr)\.?\s*$/i, "")
    .replace(/[,\s]/g, "");
  return /^-?\d*\.?\d+$/.test(bare) ? Number(bare) : null;
}

/** The first number in "7.10 % p.a."; null without one. */
export function parseRateCell(text: string): number | null {
  const match = /-?\d+(?:\.\d+)?/.exec(String(text ?? ""));
  return match ? Number(match[0]) : null;
}

const timeOfDay = /\s*\d{1,2}:\d{2}(?::\d{2})?\s*(?:AM|PM)?$/i;
const yearMonthDay = /^(\d{4})-(\d{2})-(\d{2})/;
const dayMonthYear = /^(\d{1,2})[./-](\d{1,2})[./-](\d{2}|\d{4})$/;
const dayMonthNameYear = /^(\d{1,2})[-/ ]([A-Za-z]{3,})[-/, ]+(\d{2}|\d{4})$/;

const fullYear = (year: string) => (year.length === 2 ? `20${year}` : year);

/**
 * ISO date of a date cell: "2024-03-05", "05/03/2024 10:30 AM", "5-Mar-24",
 * "05 March 2024", "March 5, 2024". The first form that fits decides, so an
 * impossible date gives null rather than another reading.
 */
export function parseDateCell(text: string): string | null {
  const trimmed = String(text ?? "").trim().replace(timeOfDay, "");
  if (!trimmed) return null;
  let match = yearMonthDay.exec(trimmed);
  if (match) return parseDayFirstDate(`${match[3]}/${match[2]}/${match[1]}`);
  match = dayMonthYear.exec(trimmed);
  if (match) return parseDayFirstDate(`${match[1]}/${match[2]}/${fullYear(match[3])}`);
  match = dayMonthNameYear.exec(trimmed);
  if (match) return parseDayFirstDate(`${match[1]}-${match[2].slice(0, 3)}-${fullYear(match[3])}`);
  return parseDayFirstDate(trimmed) ?? longDate(trimmed);
}

/** "RAO ASHA (Primary), " → "RAO ASHA". */
export function cleanHolder(text: string): string {
  return String(text ?? "")
    .replace(/\([^)]*\)/g, "")
    .replace(/[,;\s]+$/, "")
    .replace(/\s+/g, " ")
    .trim();
}
