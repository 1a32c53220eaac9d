// The month-end history table as series by key.
import { dbQuery } from "../../data";
import type { SeriesPoint } from "../maths";

export type HistoryRow = { key: string; date: string; value: number };

/** History rows (ordered by key, then date) as series by key, keeping their order. */
export function historyMapOf(rows: readonly HistoryRow[]): Map<string, SeriesPoint[]> {
  const series = new Map<string, SeriesPoint[]>();
  for (const { key, date, value } of rows) {
    const points = series.get(key);
    if (points) points.push({ date, value });
    else series.set(key, [{ date, value }]);
  }
  return series;
}

/** Every series of the history table: "i:<instrument id>", "fx:<currency>", "gold:usd_oz". */
export async function loadHistory(): Promise<Map<string, SeriesPoint[]>> {
  return historyMapOf(await dbQuery<HistoryRow>("SELECT key, date, value FROM history ORDER BY key, date"));
}
