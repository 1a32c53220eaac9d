// A fund's day change needs the NAV before its latest one. The NAV copy
// takes it from the ledger's own rows; when the ledger has none close
// enough (a new holding, a gap in refreshes), it comes from the NAV history.
import { api, dbBatch, dbQuery, type PricePoint, type Stmt } from "../data";
import { daysBetween } from "../format";

/** Days a previous close may lie before the close it belongs to. */
export const PREV_CLOSE_WINDOW_DAYS = 5;

type Latest = { id: number; code: string; date: string };

/**
 * For every fund whose latest row is a recent AMFI NAV without a previous
 * close in the window, stores the history's NAV before it and sets it as
 * the previous close, all in one batch. A failed history counts as none.
 */
export async function backfillAmfiPrevClose(): Promise<void> {
  const latest = await dbQuery<Latest>(
    "SELECT i.id AS id, i.amfi_code AS code, p.date AS date FROM instruments i JOIN prices p ON p.instrument_id = i.id" +
      " WHERE i.kind = 'mf' AND i.amfi_code IS NOT NULL" +
      " AND p.date = (SELECT max(q.date) FROM prices q WHERE q.instrument_id = i.id)" +
      " AND p.source = 'AMFI' AND p.date >= date('now', '-10 days')" +
      " AND (p.prev_close IS NULL OR NOT EXISTS (SELECT 1 FROM prices r WHERE r.instrument_id = i.id" +
      " AND r.date < p.date AND r.date >= date(p.date, ?)))",
    [`-${PREV_CLOSE_WINDOW_DAYS} days`],
  );
  const histories = await Promise.all(latest.map((row) => api.mfHistory(row.code).catch((): PricePoint[] => [])));
  const statements: Stmt[] = [];
  latest.forEach((row, i) => {
    const before = histories[i].filter((point) => point.date < row.date && point.nav > 0).at(-1);
    if (!before || daysBetween(before.date, row.date) > PREV_CLOSE_WINDOW_DAYS) return;
    statements.push(
      {
        sql: "INSERT OR IGNORE INTO prices(instrument_id, date, close, source, fetched_at) VALUES (?,?,?, 'AMFI', datetime('now'))",
        params: [row.id, before.date, before.nav],
      },
      { sql: "UPDATE prices SET prev_close = ? WHERE instrument_id = ? AND date = ?", params: [before.nav, row.id, row.date] },
    );
  });
  if (statements.length > 0) await dbBatch(statements);
}
