// The demo family's market: every instrument it holds, gold, the dollar and
// the market strip's indices, each with one deterministic price curve. The
// seed writes the ledger's prices and month-end history from these curves and
// prices its transactions on them; the fake market answers quotes and NAV
// histories from the same curves, so a price refresh against the fake agrees
// with what was seeded.
//
// All data is fixed in calendar dates that end on DEMO_TODAY, so screenshots
// do not change from one day to the next (pin the page's clock to it, as
// e2e/support/app.ts does). A test that runs long after DEMO_TODAY still gets
// a sane ledger: only the prices look old.
import { addDays, addMonths, daysBetween, parseIsoDate } from "../format";
import type { InstrumentKind } from "../data";

/** The last day of the demo family's data: prices, balances and transactions end here. */
export const DEMO_TODAY = "2026-12-15";

/** A price curve: a yearly growth from a start price, a slow swing around it, and a small daily jitter. */
export type PriceCurve = {
  /** The first day of the series. */
  from: string;
  startPrice: number;
  /** Yearly growth as a fraction (0.12 = 12 %). */
  growth: number;
  /** Height of the slow swing as a fraction of the price. */
  swing: number;
  decimals: number;
};

export type DemoInstrumentKey = "flexi" | "index" | "elss" | "bond" | "infy" | "hdfcbank" | "tcs" | "niftybees";

export type DemoInstrument = PriceCurve & {
  key: DemoInstrumentKey;
  kind: InstrumentKind;
  name: string;
  isin: string;
  /** Funds: the AMFI scheme code. */
  amfiCode?: string;
  /** Shares and ETFs: the quote-service code. */
  symbol?: string;
  exchange?: string;
  /** Funds: the AMFI category line, which also decides equity or debt. */
  category?: string;
};

export const demoInstruments: readonly DemoInstrument[] = [
  {
    key: "flexi",
    kind: "mf",
    name: "Parag Parikh Flexi Cap Fund - Direct Plan - Growth",
    isin: "INF879O01027",
    amfiCode: "122639",
    category: "Equity Scheme - Flexi Cap Fund",
    from: "2018-12-31",
    startPrice: 27.4,
    growth: 0.17,
    swing: 0.06,
    decimals: 4,
  },
  {
    key: "index",
    kind: "mf",
    name: "UTI Nifty 50 Index Fund - Direct Plan - Growth",
    isin: "INF789F01XA0",
    amfiCode: "120716",
    category: "Other Scheme - Index Funds",
    from: "2021-03-31",
    startPrice: 98.3,
    growth: 0.11,
    swing: 0.07,
    decimals: 4,
  },
  {
    key: "elss",
    kind: "mf",
    name: "Mirae Asset ELSS Tax Saver Fund - Direct Plan - Growth",
    isin: "INF769K01DM9",
    amfiCode: "135781",
    category: "Equity Scheme - ELSS",
    from: "2019-12-31",
    startPrice: 21.6,
    growth: 0.15,
    swing: 0.07,
    decimals: 4,
  },
  {
    key: "bond",
    kind: "mf",
    name: "ICICI Prudential Corporate Bond Fund - Direct Plan - Growth",
    isin: "INF109K01Y07",
    amfiCode: "120692",
    category: "Debt Scheme - Corporate Bond Fund",
    from: "2023-06-30",
    startPrice: 26.1,
    growth: 0.078,
    swing: 0.004,
    decimals: 4,
  },
  {
    key: "infy",
    kind: "stock",
    name: "Infosys Ltd",
    isin: "INE009A01021",
    symbol: "INFY.NS",
    exchange: "NSE",
    from: "2017-12-29",
    startPrice: 1030,
    growth: 0.07,
    swing: 0.12,
    decimals: 2,
  },
  {
    key: "hdfcbank",
    kind: "stock",
    name: "HDFC Bank Ltd",
    isin: "INE040A01034",
    symbol: "HDFCBANK.NS",
    exchange: "NSE",
    from: "2018-12-31",
    startPrice: 1060,
    growth: 0.085,
    swing: 0.09,
    decimals: 2,
  },
  {
    key: "tcs",
    kind: "stock",
    name: "Tata Consultancy Services Ltd",
    isin: "INE467B01029",
    symbol: "TCS.NS",
    exchange: "NSE",
    from: "2015-12-31",
    startPrice: 1210,
    growth: 0.105,
    swing: 0.1,
    decimals: 2,
  },
  {
    key: "niftybees",
    kind: "etf",
    name: "Nippon India ETF Nifty 50 BeES",
    isin: "INF204KB14I2",
    symbol: "NIFTYBEES.NS",
    exchange: "NSE",
    from: "2022-12-30",
    startPrice: 201.5,
    growth: 0.11,
    swing: 0.06,
    decimals: 2,
  },
];

export const demoInstrument = (key: DemoInstrumentKey): DemoInstrument =>
  demoInstruments.find((instrument) => instrument.key === key)!;

/** Cash dividends a share, by ex-date: the seed records them as synced, the fake market reports the same. */
export const demoDividends: readonly { instrument: DemoInstrumentKey; exDate: string; perShare: number }[] = [
  { instrument: "infy", exDate: "2023-06-02", perShare: 17.5 },
  { instrument: "infy", exDate: "2023-10-25", perShare: 18 },
  { instrument: "infy", exDate: "2024-05-31", perShare: 28 },
  { instrument: "infy", exDate: "2024-10-29", perShare: 21 },
  { instrument: "infy", exDate: "2025-05-30", perShare: 22 },
  { instrument: "infy", exDate: "2025-10-27", perShare: 23 },
  { instrument: "infy", exDate: "2026-05-29", perShare: 24 },
  { instrument: "infy", exDate: "2026-10-28", perShare: 24.5 },
  { instrument: "hdfcbank", exDate: "2024-05-10", perShare: 19.5 },
  { instrument: "hdfcbank", exDate: "2025-06-27", perShare: 22 },
  { instrument: "hdfcbank", exDate: "2026-06-26", perShare: 24 },
  { instrument: "tcs", exDate: "2025-01-17", perShare: 76 },
  { instrument: "tcs", exDate: "2025-07-16", perShare: 11 },
  { instrument: "tcs", exDate: "2026-01-16", perShare: 76 },
  { instrument: "tcs", exDate: "2026-07-16", perShare: 12 },
];

/** Gold in US dollars a troy ounce (the quote service's "GC=F"). */
export const goldCurve: PriceCurve = { from: "2015-12-31", startPrice: 1060, growth: 0.138, swing: 0.05, decimals: 1 };
/** Rupees for one US dollar. */
export const usdCurve: PriceCurve = { from: "2015-12-31", startPrice: 66.2, growth: 0.0295, swing: 0.012, decimals: 4 };

/** The market strip's indices: code and curve. */
export const indexCurves: Readonly<Record<string, PriceCurve>> = {
  "^NSEI": { from: "2024-12-31", startPrice: 23640, growth: 0.09, swing: 0.04, decimals: 2 },
  "^BSESN": { from: "2024-12-31", startPrice: 78140, growth: 0.085, swing: 0.04, decimals: 2 },
  "^GSPC": { from: "2024-12-31", startPrice: 5880, growth: 0.1, swing: 0.04, decimals: 2 },
  "^IXIC": { from: "2024-12-31", startPrice: 19310, growth: 0.12, swing: 0.05, decimals: 2 },
  "USDINR=X": usdCurve,
};

const yearsFrom = (from: string, date: string) => daysBetween(from, date) / 365;

// A fixed pseudo-random number in [-0.5, 0.5) for a day of a curve, so that
// neighbouring days differ the way market days do.
function jitter(date: string, startPrice: number): number {
  let hash = Math.round(startPrice * 100) | 0;
  for (const char of date) hash = (Math.imul(hash ^ char.charCodeAt(0), 2654435761) >>> 0) % 1_000_003;
  return (hash % 1000) / 1000 - 0.5;
}

/** The curve's price on a date (any day, traded or not). */
export function priceOn(curve: PriceCurve, date: string): number {
  const years = yearsFrom(curve.from, date);
  const trend = curve.startPrice * (1 + curve.growth) ** years;
  const swing = 1 + curve.swing * Math.sin(years * 2.6 + curve.startPrice);
  const daily = 1 + jitter(date, curve.startPrice) * Math.min(curve.swing, 0.02);
  const factor = 10 ** curve.decimals;
  return Math.round(trend * swing * daily * factor) / factor;
}

const isWeekday = (date: string) => {
  const day = parseIsoDate(date).getDay();
  return day !== 0 && day !== 6;
};

/** The last weekday on or before the date. */
export function tradingDayOnOrBefore(date: string): string {
  let day = date;
  while (!isWeekday(day)) day = addDays(day, -1);
  return day;
}

/** How many trading days end the series one by one; before them it is one close a month. */
export const DAILY_TAIL = 10;

/**
 * The dates a curve has closes on, oldest first: the last trading day of
 * every month from its start to the month before DEMO_TODAY's, then the last
 * DAILY_TAIL trading days up to DEMO_TODAY.
 */
export function priceDates(curve: PriceCurve): string[] {
  const tail: string[] = [];
  for (let day = DEMO_TODAY; tail.length < DAILY_TAIL; day = addDays(day, -1)) if (isWeekday(day)) tail.unshift(day);
  const dates: string[] = [];
  for (let month = `${curve.from.slice(0, 7)}-01`; month < tail[0].slice(0, 7) + "-01"; month = addMonths(month, 1)) {
    const close = tradingDayOnOrBefore(addDays(addMonths(month, 1), -1));
    if (close >= curve.from) dates.push(close);
  }
  return [...dates, ...tail];
}

/** The curve's closes on its price dates. */
export function priceSeries(curve: PriceCurve): { date: string; close: number }[] {
  return priceDates(curve).map((date) => ({ date, close: priceOn(curve, date) }));
}
