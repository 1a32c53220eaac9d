// Fund NAVs: the AMFI list is synced, funds are linked to their schemes (by
// ISIN, else by name) and each linked fund gets its scheme's latest NAV.
import { dbExecute, dbQuery } from "../data";
import { amfiCodeForName } from "./amfiCodeForName";
import { backfillAmfiPrevClose, PREV_CLOSE_WINDOW_DAYS } from "./amfiPrevClose";
import { syncAmfi } from "./amfiSync";
import type { RefreshTally } from "./refreshTally";

// The unique AMFI-code index allows one instrument per scheme. The growth
// and reinvestment ISINs of one scheme, or one ISIN entered twice, lead
// several funds to the same code in this one statement; only the lowest id
// is linked, so the statement cannot break the index and fail the step,
// and the others stay unlinked and are reported.
const linkByIsin =
  "WITH wanted AS (SELECT i.id AS id, (SELECT s.code FROM mf_schemes s WHERE s.isin_growth = i.isin OR s.isin_reinv = i.isin" +
  " ORDER BY s.rowid LIMIT 1) AS code FROM instruments i WHERE i.kind = 'mf' AND i.amfi_code IS NULL AND i.isin IS NOT NULL)" +
  " UPDATE instruments SET amfi_code = (SELECT w.code FROM wanted w WHERE w.id = instruments.id)" +
  " WHERE id IN (SELECT w.id FROM wanted w WHERE w.code IS NOT NULL" +
  " AND NOT EXISTS (SELECT 1 FROM instruments x WHERE x.amfi_code = w.code)" +
  " AND w.id = (SELECT min(v.id) FROM wanted v WHERE v.code = w.code))";

const copyNavs =
  "INSERT INTO prices(instrument_id, date, close, prev_close, source, fetched_at)" +
  " SELECT i.id, s.nav_date, s.nav, (SELECT p.close FROM prices p WHERE p.instrument_id = i.id AND p.date < s.nav_date" +
  ` AND p.date >= date(s.nav_date, '-${PREV_CLOSE_WINDOW_DAYS} days') ORDER BY p.date DESC LIMIT 1), 'AMFI', datetime('now')` +
  " FROM instruments i JOIN mf_schemes s ON s.code = i.amfi_code" +
  " WHERE i.kind = 'mf' AND s.nav IS NOT NULL AND s.nav_date IS NOT NULL" +
  // A row of that day keeps its previous close: it may be better than the window's.
  " ON CONFLICT(instrument_id, date) DO UPDATE SET close = excluded.close, fetched_at = excluded.fetched_at, source = 'AMFI'";

/**
 * Brings the funds' NAVs in. Counts the rows written and the funds left
 * without a scheme into the tally; any failure propagates and leaves the
 * rest undone.
 */
export async function refreshFundPrices(forceAmfi: boolean, tally: RefreshTally): Promise<void> {
  await syncAmfi(forceAmfi);
  await dbExecute(linkByIsin);
  const unlinked = await dbQuery<{ id: number; name: string }>(
    "SELECT id, name FROM instruments WHERE kind = 'mf' AND amfi_code IS NULL",
  );
  for (const fund of unlinked) {
    const code = await amfiCodeForName(fund.name);
    if (code === null) continue;
    await dbExecute(
      "UPDATE instruments SET amfi_code = ? WHERE id = ? AND NOT EXISTS (SELECT 1 FROM instruments x WHERE x.amfi_code = ?)",
      [code, fund.id, code],
    );
  }
  tally.updated += (await dbExecute(copyNavs)).changes;
  await backfillAmfiPrevClose();
  const stillUnlinked = await dbQuery<{ name: string }>("SELECT name FROM instruments WHERE kind = 'mf' AND amfi_code IS NULL");
  tally.failed.push(...stillUnlinked.map((fund) => fund.name));
}
