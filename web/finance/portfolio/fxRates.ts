// Rupee rates of foreign currencies: the latest stored rate, and the rate on
// a past date from the month-end history.
import { type SeriesPoint, seriesValueAt } from "../maths";

/** A row of the `fx_rates` read: a currency's rate to the rupee on a date. */
export type FxRow = { currency: string; rate_to_inr: number; date: string };

/** History series by key ("fx:USD", "i:12", "gold:usd_oz"), each in date order. */
export type HistoryMap = ReadonlyMap<string, readonly SeriesPoint[]>;

/** Currency → the rate and date of its latest row. */
function latestRows(fx: readonly FxRow[]): Map<string, FxRow> {
  const latest = new Map<string, FxRow>();
  for (const row of fx) {
    const kept = latest.get(row.currency);
    if (!kept || row.date >= kept.date) latest.set(row.currency, row);
  }
  return latest;
}

/** Currency → its latest rate: 1 for the rupee, NaN for a currency without a stored rate. */
export function latestFxRates(data: { fx: readonly FxRow[] }): (currency: string) => number {
  const latest = latestRows(data.fx);
  return (currency) => (currency === "INR" ? 1 : (latest.get(currency)?.rate_to_inr ?? NaN));
}

/**
 * (currency, date) → rate. Dates before the currency's latest stored rate
 * (any date, when there is none) read its month-end history: the point on or
 * before the date, or the first point for an earlier date. Every other date,
 * or a currency without history, gets the latest rate (NaN when unknown).
 */
export function fxRateAt(fx: readonly FxRow[], history: HistoryMap): (currency: string, date: string) => number {
  const latest = latestRows(fx);
  return (currency, date) => {
    if (currency === "INR") return 1;
    const row = latest.get(currency);
    const series = history.get(`fx:${currency}`);
    if (series && series.length > 0 && (!row || date < row.date)) {
      return seriesValueAt(series, date) ?? series[0].value;
    }
    return row?.rate_to_inr ?? NaN;
  };
}
