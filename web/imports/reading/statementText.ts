// Money and dates as pension statements and bank lists print them.
import { isoFromParts } from "../../format";
import { parseSignedNumber } from "./signedNumber";

const MONTH_NAMES = ["january", "february", "march", "april", "may", "june", "july", "august", "september", "october", "november", "december"];

/** "March 31, 2024" anywhere in a text. */
export const LONG_DATE = String.raw`(?:${MONTH_NAMES.join("|")})\s+\d{1,2},?\s+\d{4}`;
const longDatePattern = new RegExp(String.raw`(${MONTH_NAMES.join("|")})\s+(\d{1,2}),?\s+(\d{4})`, "i");

/** Rupees from "₹ 1,234.50", "Rs. (12.00)" or "INR 5"; 0 for an empty or unreadable text. */
export function parseRupees(text: string): number {
  const bare = text.replace(/rs\.?|₹|inr/gi, "").trim();
  if (!bare) return 0;
  const value = parseSignedNumber(bare);
  return Number.isFinite(value) ? value : 0;
}

/** ISO date of the first "March 31, 2024" in the text, or null (also for impossible dates). */
export function longDate(text: string): string | null {
  const match = longDatePattern.exec(text);
  if (!match) return null;
  return isoFromParts(Number(match[3]), MONTH_NAMES.indexOf(match[1].toLowerCase()) + 1, Number(match[2]));
}
