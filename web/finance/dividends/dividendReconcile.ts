// Matching the dividend events of the chart service against the dividends
// recorded in the ledger: which are missing, and which synced ones need a new
// amount because the units held before their ex-date changed.
import { daysBetween, rupeesToPaise } from "../../format";
import type { TransactionRow } from "../gains";
import { dividendReceived, isCashDividend } from "./dividends";

/** A dividend (per share) or split (ratio) event on its ex-date. */
export type MarketEvent = { date: string; nav: number };

export type MissingDividend = { exDate: string; perShare: number; units: number; gross: number };

export type DividendRow = TransactionRow & { source?: string | null; note?: string | null };

export type DividendReconciliation = {
  add: MissingDividend[];
  update: { id: number; amount: number; perShare: number; note: string }[];
  remove: number[];
};

const syncedSource = "yahoo-dividend";
const beforeTdsNote = "Before TDS";
const unitEpsilon = 0.000001;
// A split is taken as recorded when a bonus or split row lies this close to it.
const splitMatchDays = 45;
// A recorded dividend can be dated from a week before the ex-date to the payment weeks after it.
const matchDaysBefore = 7;
const matchDaysAfter = 45;

const roundPaise = (rupees: number) => rupeesToPaise(rupees) / 100;

/** "Edited for 120 units": at most six decimals, no trailing zeros. */
export function editedForNote(units: number): string {
  return `Edited for ${Number(units.toFixed(6))} units`;
}

/** The units in a note of exactly the `editedForNote` form, else null. */
export function editedUnits(note: string | null | undefined): number | null {
  const match = /^Edited for (-?\d+(?:\.\d+)?) units$/.exec(note ?? "");
  return match ? Number(match[1]) : null;
}

/** Units held before the date; a dust remainder counts as none. */
export function unitsBefore(rows: TransactionRow[], date: string): number {
  const units = rows.filter((row) => row.date < date).reduce((total, row) => total + row.units, 0);
  return Math.abs(units) < unitEpsilon ? 0 : units;
}

/** The split events the ledger already has a bonus or split row for. */
export function splitsRecorded(rows: TransactionRow[], splits: MarketEvent[]): MarketEvent[] {
  return splits.filter(
    (split) =>
      split.nav > 0 &&
      rows.some(
        (row) =>
          (row.type === "bonus" || row.type === "split") &&
          row.units > 0 &&
          Math.abs(daysBetween(split.date, row.date)) <= splitMatchDays,
      ),
  );
}

// Per share held at the time: the service reports old dividends adjusted for later splits.
function perShareOn(event: MarketEvent, recordedSplits: MarketEvent[]): number {
  return recordedSplits.filter((split) => split.date > event.date).reduce((amount, split) => amount * split.nav, event.nav);
}

export function missingDividends(
  rows: TransactionRow[],
  dividends: MarketEvent[],
  splits: MarketEvent[],
  until: string,
): MissingDividend[] {
  const recordedSplits = splitsRecorded(rows, splits);
  const events = dividends
    .filter((event) => event.nav > 0 && event.date <= until)
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0))
    .map((event) => ({ event, units: unitsBefore(rows, event.date) }))
    .filter(({ units }) => units > unitEpsilon);
  const recorded = rows.filter(isCashDividend);

  const pairs: { eventIndex: number; recordIndex: number; gap: number }[] = [];
  events.forEach(({ event }, eventIndex) =>
    recorded.forEach((row, recordIndex) => {
      const days = daysBetween(event.date, row.date);
      if (days >= -matchDaysBefore && days <= matchDaysAfter) pairs.push({ eventIndex, recordIndex, gap: Math.abs(days) });
    }),
  );
  pairs.sort((a, b) => a.gap - b.gap);
  const pairedEvents = new Set<number>();
  const pairedRecords = new Set<number>();
  for (const { eventIndex, recordIndex } of pairs) {
    if (pairedEvents.has(eventIndex) || pairedRecords.has(recordIndex)) continue;
    pairedEvents.add(eventIndex);
    pairedRecords.add(recordIndex);
  }

  return events
    .filter((_, i) => !pairedEvents.has(i))
    .map(({ event, units }) => {
      const perShare = perShareOn(event, recordedSplits);
      return { exDate: event.date, perShare, units, gross: roundPaise(units * perShare) };
    })
    .reverse();
}

export function reconcileDividends(
  rows: DividendRow[],
  dividends: MarketEvent[],
  splits: MarketEvent[],
  until: string,
): DividendReconciliation {
  const recordedSplits = splitsRecorded(rows, splits);
  const eventOn = new Map(dividends.filter((event) => event.nav > 0).map((event) => [event.date, event]));
  const update: DividendReconciliation["update"] = [];
  const remove: number[] = [];

  for (const row of rows) {
    const event = eventOn.get(row.date);
    if (row.source !== syncedSource || !isCashDividend(row) || !event) continue;
    const held = unitsBefore(rows, row.date);
    if (held <= 0) {
      remove.push(row.id);
      continue;
    }
    const perShare = perShareOn(event, recordedSplits);
    const current = dividendReceived(row);
    const edited = editedUnits(row.note);
    let amount: number;
    let note: string;
    if (!row.note || row.note === beforeTdsNote) {
      amount = roundPaise(held * perShare);
      note = beforeTdsNote;
    } else if (edited !== null && Math.abs(edited - held) > unitEpsilon) {
      // The user's correction (after TDS, say) is kept in proportion to the new holding.
      amount = roundPaise((current * held) / edited);
      note = editedForNote(held);
    } else {
      amount = current;
      note = edited !== null ? row.note : editedForNote(held);
    }
    const priceChanged = row.price == null || Math.abs(row.price - perShare) > 0.000000001;
    if (rupeesToPaise(amount) !== -row.amount_minor || note !== row.note || priceChanged) {
      update.push({ id: row.id, amount, perShare, note });
    }
  }

  const removed = new Set(remove);
  return { add: missingDividends(rows.filter((row) => !removed.has(row.id)), dividends, splits, until), update, remove };
}
