// Cash dividends of listed shares and ETFs, recorded from the chart
// service's dividend and split events.
import {
  api,
  applyDividendChanges,
  dbQuery,
  dividendRef,
  getSetting,
  parseJsonList,
  setSetting,
  type DividendsAndSplits,
  type Instrument,
  type Transaction,
} from "../data";
import { isoNow, isRecent, today } from "../format";
import { reconcileDividends } from "../finance/dividends";

export const DIVIDEND_SYNC_INTERVAL_MS = 86_400_000;

/** The references of synced dividends the user deleted; unreadable JSON is none. */
export async function dismissedDividends(): Promise<Set<string>> {
  const list = parseJsonList(await getSetting("dividends_dismissed"));
  return new Set(list.filter((ref): ref is string => typeof ref === "string"));
}

/**
 * Brings one member's holding in line with the events, in one batch: adds
 * the missing dividends the user has not deleted before, and rescales or
 * removes the synced ones whose units changed.
 */
export async function syncHoldingDividends(
  instrumentId: number,
  memberId: number,
  transactions: Transaction[],
  events: DividendsAndSplits,
  dismissed?: Set<string>,
): Promise<{ added: number; changed: number }> {
  const skipped = dismissed ?? (await dismissedDividends());
  const plan = reconcileDividends(transactions, events.dividends, events.splits, today());
  const add = plan.add
    .filter((missing) => !skipped.has(dividendRef(instrumentId, memberId, missing.exDate)))
    .map((missing) => ({ date: missing.exDate, amount: missing.gross, perShare: missing.perShare }));
  await applyDividendChanges(instrumentId, memberId, { add, update: plan.update, remove: plan.remove });
  return { added: add.length, changed: plan.update.length + plan.remove.length };
}

/**
 * Syncs every held share and ETF, one after the other, at most once a day
 * unless forced; answers the number of dividends added. A failed fetch
 * skips its instrument. The day is stamped unless every instrument's fetch
 * failed, so that an offline run is tried again at the next refresh.
 */
export async function syncDividends(force: boolean): Promise<number> {
  if (!force && isRecent(await getSetting("dividends_synced_at"), DIVIDEND_SYNC_INTERVAL_MS)) return 0;
  const instruments = await dbQuery<Instrument>(
    "SELECT * FROM instruments WHERE kind IN ('stock','etf') AND symbol IS NOT NULL",
  );
  if (instruments.length === 0) return 0;
  const [transactions, dismissed] = await Promise.all([
    dbQuery<Transaction>(
      `SELECT * FROM transactions WHERE instrument_id IN (${instruments.map(() => "?").join(",")})`,
      instruments.map((instrument) => instrument.id),
    ),
    dismissedDividends(),
  ]);

  let added = 0;
  let failedFetches = 0;
  for (const instrument of instruments) {
    const own = transactions.filter((row) => row.instrument_id === instrument.id);
    if (own.length === 0) continue;
    let events: DividendsAndSplits;
    try {
      events = await api.dividends(instrument.symbol as string);
    } catch {
      failedFetches += 1;
      continue;
    }
    for (const memberId of new Set(own.map((row) => row.member_id))) {
      const held = own.filter((row) => row.member_id === memberId);
      added += (await syncHoldingDividends(instrument.id, memberId, held, events, dismissed)).added;
    }
  }
  if (!(failedFetches > 0 && failedFetches === instruments.length)) await setSetting("dividends_synced_at", isoNow());
  return added;
}
