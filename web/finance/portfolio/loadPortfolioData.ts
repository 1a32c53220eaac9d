// The one read of the ledger that every valuation starts from. The reads go
// out together; the native side answers them one after another under its
// database lock.
import {
  allSettings,
  type Asset,
  dbQuery,
  type DocumentRow,
  type Member,
  type Note,
  type Transaction,
} from "../../data";
import type { FxRow } from "./fxRates";
import { type HistoryRow, historyMapOf } from "./loadHistory";
import type { FolioRow, PortfolioData, PortfolioInstrument, PriceRow, SnapshotRow } from "./portfolioTypes";
import { mergeByDateThenId } from "../maths";

// Two index seeks per priced instrument: numbering every stored price to
// keep the two latest took a twenty-year ledger a tenth of a second.
const latestTwoPrices =
  "WITH priced AS (SELECT DISTINCT instrument_id FROM prices) " +
  "SELECT p.instrument_id, p.date, p.close, p.prev_close, p.source, p.fetched_at FROM priced " +
  "JOIN prices p ON p.instrument_id = priced.instrument_id AND p.date IN " +
  "(SELECT q.date FROM prices q WHERE q.instrument_id = priced.instrument_id ORDER BY q.date DESC LIMIT 2)";
// Every column the pages read: a family's tens of thousands of rows make
// this the largest answer of all, so not the one no page shows.
const transactionColumns =
  "SELECT id, instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref, acquired " +
  "FROM transactions";
// The desktop window's web view carries one answer of many megabytes far
// more slowly than the same bytes as a few answers, and it can take in one
// part while the next is being written: a twenty-year ledger's transactions
// took it 0.6–0.8 s as one answer and under 0.4 s as four. Each part is a
// range of ids, so the native side reads each stored row once, not once per
// part; the first and last ranges are open, so a row written since the ids'
// span was read is in one of them.
const transactionParts = 4;

async function transactionsInOrder(): Promise<Transaction[]> {
  const [span] = await dbQuery<{ low: number | null; high: number | null }>("SELECT min(id) AS low, max(id) AS high FROM transactions");
  if (!span || span.low === null || span.high === null) return [];
  const { low, high } = span;
  const bounds = Array.from({ length: transactionParts - 1 }, (_, i) => low + Math.ceil(((i + 1) * (high - low + 1)) / transactionParts));
  const ordered = " ORDER BY date, id";
  const parts = await Promise.all([
    dbQuery<Transaction>(`${transactionColumns} WHERE id < ?${ordered}`, [bounds[0]]),
    ...bounds.slice(1).map((bound, i) => dbQuery<Transaction>(`${transactionColumns} WHERE id >= ? AND id < ?${ordered}`, [bounds[i], bound])),
    dbQuery<Transaction>(`${transactionColumns} WHERE id >= ?${ordered}`, [bounds[bounds.length - 1]]),
  ]);
  return mergeByDateThenId(parts);
}

const latestRates =
  "SELECT currency, rate_to_inr, date FROM fx_rates f WHERE date = (SELECT max(date) FROM fx_rates g WHERE g.currency = f.currency)";

/** Any failed read fails the whole load, but for the rate history, which is only a refinement. */
export async function loadPortfolioData(): Promise<PortfolioData> {
  const [txns, members, instruments, prices, fx, fxHistory, assets, documents, folios, notes, settings, snapshots, imports] =
    await Promise.all([
      // First: its parts then come right after the small answers, which the
      // page takes in while the native side writes the parts.
      transactionsInOrder(),
      dbQuery<Member>("SELECT * FROM members ORDER BY sort, id"),
      dbQuery<PortfolioInstrument>(
        "SELECT i.*, s.category AS mf_category FROM instruments i LEFT JOIN mf_schemes s ON s.code = i.amfi_code",
      ),
      dbQuery<PriceRow>(latestTwoPrices),
      dbQuery<FxRow>(latestRates),
      dbQuery<HistoryRow>("SELECT key, date, value FROM history WHERE key LIKE 'fx:%' ORDER BY key, date").catch(() => []),
      dbQuery<Asset>("SELECT * FROM assets ORDER BY id"),
      dbQuery<DocumentRow>("SELECT * FROM documents ORDER BY created_at DESC"),
      dbQuery<FolioRow>("SELECT folio, isin, member_id, nominees FROM folios"),
      dbQuery<Note>("SELECT * FROM notes"),
      allSettings(),
      dbQuery<SnapshotRow>("SELECT * FROM snapshots WHERE date >= date('now', '-6 years') ORDER BY date"),
      dbQuery<{ at: string | null }>("SELECT max(imported_at) AS at FROM imports WHERE format IS NOT 'NPS'"),
    ]);
  return {
    members,
    instruments,
    txns,
    prices,
    fx,
    fxHistory: historyMapOf(fxHistory),
    assets,
    documents,
    folios,
    notes,
    settings,
    snapshots,
    lastImport: imports[0]?.at ?? null,
  };
}
