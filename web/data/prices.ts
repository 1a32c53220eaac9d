import { dbExecute } from "./sql";

/** The user's own price for a day; a previous close already stored for that day stays. */
export async function setManualPrice(instrumentId: number, date: string, close: number): Promise<void> {
  await dbExecute(
    "INSERT INTO prices(instrument_id, date, close, source, fetched_at) VALUES (?,?,?, 'Manual', datetime('now'))" +
      " ON CONFLICT(instrument_id, date) DO UPDATE SET close = excluded.close, source = 'Manual', fetched_at = excluded.fetched_at",
    [instrumentId, date, close],
  );
}
