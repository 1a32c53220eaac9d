// Deposit tenors as banks write them: "1y", "15m", "2y1d", "400d". Years,
// months and days in that order, at least one of them.
import { addDays, addMonths } from "../../format";

export type Tenor = { years: number; months: number; days: number };

const tenorPattern = /^(?:(\d+)y)?(?:(\d+)m)?(?:(\d+)d)?$/;

/** The tenor of a text (spaces ignored, any case), or null when it is not one. */
export function parseTenor(text: string | null | undefined): Tenor | null {
  const compact = String(text ?? "")
    .replace(/\s+/g, "")
    .toLowerCase();
  const match = compact === "" ? null : tenorPattern.exec(compact);
  if (!match) return null;
  const [, years, months, days] = match;
  return { years: Number(years ?? 0), months: Number(months ?? 0), days: Number(days ?? 0) };
}

/** The date a tenor after another: calendar months first, then days. Unchanged for an unreadable tenor. */
export function addTenor(date: string, tenor: string | Tenor): string {
  const parsed = typeof tenor === "string" ? parseTenor(tenor) : tenor;
  if (!parsed) return date;
  return addDays(addMonths(date, 12 * parsed.years + parsed.months), parsed.days);
}

/** "1 year 3 months 1 day"; an unreadable text is given back unchanged. */
export function tenorLabel(text: string): string {
  const tenor = parseTenor(text);
  if (!tenor) return text;
  const part = (n: number, unit: string) => `${n} ${unit}${n === 1 ? "" : "s"}`;
  return [
    tenor.years ? part(tenor.years, "year") : "",
    tenor.months ? part(tenor.months, "month") : "",
    tenor.days ? part(tenor.days, "day") : "",
  ]
    .filter(Boolean)
    .join(" ");
}
