// The dashboard's market strip: five indices and rates with their day,
// month-to-date and year-to-date change, kept in the `market_indicators`
// setting by the refresh.
import { isJsonObject } from "../data";
import { isoFromParts } from "../format";

export type MarketIndicator = { symbol: string; label: string; digits: number };

export const marketIndicators: readonly MarketIndicator[] = [
  { symbol: "^NSEI", label: "Nifty 50", digits: 2 },
  { symbol: "^BSESN", label: "Sensex", digits: 2 },
  { symbol: "^GSPC", label: "S&P 500", digits: 2 },
  { symbol: "^IXIC", label: "Nasdaq", digits: 2 },
  { symbol: "USDINR=X", label: "USD / INR", digits: 2 },
];

export const marketIndicatorsKey = "market_indicators";
export const marketStripHiddenKey = "market_strip_hidden";

export type StoredQuote = { price: number; prev: number | null; date: string | null };
/** Closes on the last day of the previous month and on 31 December of the previous year. */
export type IndicatorBases = { month: number | null; year: number | null };
export type StoredIndicators = {
  fetchedAt: string;
  quotes: Record<string, StoredQuote>;
  /** YYYY-MM the bases were found for. */
  baseMonth: string;
  bases: Record<string, IndicatorBases>;
};

export type IndicatorRow = {
  indicator: MarketIndicator;
  level: number | null;
  date: string | null;
  day: number | null;
  /** Fractions: 0.0123 is 1.23 %. */
  dayPct: number | null;
  mtdPct: number | null;
  ytdPct: number | null;
};

/** The month's last day; `month` is 1 to 12. */
export function monthEndDate(year: number, month: number): string {
  const lastDay = new Date(Date.UTC(year, month, 0)).getUTCDate();
  return isoFromParts(year, month, lastDay) ?? "";
}

/** The closes the month-to-date and year-to-date changes are measured from. */
export function indicatorBaseDates(today: string): { month: string; year: string } {
  const year = Number(today.slice(0, 4));
  const month = Number(today.slice(5, 7));
  const yearBase = `${year - 1}-12-31`;
  return { month: month === 1 ? yearBase : monthEndDate(year, month - 1), year: yearBase };
}

export function changeRatio(value: number, base: number | null | undefined): number | null {
  return typeof base === "number" && base > 0 ? value / base - 1 : null;
}

export function indicatorRow(
  indicator: MarketIndicator,
  quote: StoredQuote | null | undefined,
  bases: IndicatorBases | null | undefined,
): IndicatorRow {
  if (!quote || !(quote.price > 0)) {
    return { indicator, level: null, date: null, day: null, dayPct: null, mtdPct: null, ytdPct: null };
  }
  const { price, prev } = quote;
  return {
    indicator,
    level: price,
    date: quote.date,
    day: prev !== null && prev > 0 ? price - prev : null,
    dayPct: changeRatio(price, prev),
    mtdPct: changeRatio(price, bases?.month),
    ytdPct: changeRatio(price, bases?.year),
  };
}

/** One row per indicator, in the strip's order; all empty without stored indicators. */
export function indicatorRows(stored: StoredIndicators | null): IndicatorRow[] {
  return marketIndicators.map((indicator) =>
    indicatorRow(indicator, stored?.quotes[indicator.symbol], stored?.bases?.[indicator.symbol]),
  );
}

/** The stored object when the text is JSON of an object with quotes, else null. */
export function parseMarketIndicators(text: string | null | undefined): StoredIndicators | null {
  try {
    const value: unknown = JSON.parse(text ?? "");
    return isJsonObject(value) && isJsonObject(value.quotes) ? (value as StoredIndicators) : null;
  } catch {
    return null;
  }
}
