import type { Stmt } from "../data";

/** A chart-service close of one day; a later quote of the same day replaces it. */
export function quotePriceRow(instrumentId: number, date: string, close: number, prevClose: number | null): Stmt {
  return {
    sql:
      "INSERT INTO prices(instrument_id, date, close, prev_close, source, fetched_at) VALUES (?,?,?,?, 'Yahoo', datetime('now'))" +
      " ON CONFLICT(instrument_id, date) DO UPDATE SET close = excluded.close, prev_close = excluded.prev_close," +
      " fetched_at = excluded.fetched_at, source = excluded.source",
    params: [instrumentId, date, close, prevClose],
  };
}
