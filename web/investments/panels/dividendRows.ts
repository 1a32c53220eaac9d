// What the dividends panel shows of a holding's rows: which are cash
// dividends, where each came from, and what a corrected amount stores.
import { editedForNote, isCashDividend, unitsBefore } from "../../finance";
import { DIVIDEND_SOURCE, type Transaction } from "../../data";
import { rupeesToPaise } from "../../format";

export const beforeTdsNote = "Before TDS";

/** The holding's cash dividends, newest first. */
export function cashDividends(txns: readonly Transaction[]): Transaction[] {
  return txns.filter(isCashDividend).sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : b.id - a.id));
}

export function dividendOrigin(t: Pick<Transaction, "source" | "note">): string {
  if (t.source === DIVIDEND_SOURCE) return t.note === beforeTdsNote ? "before TDS" : "edited";
  if (t.source === "cas") return "from CAS";
  return "entered by you";
}

/**
 * What correcting a dividend to the typed amount stores, or null when there
 * is nothing to store (not a positive amount, or the same paise).
 */
export function dividendCorrection(
  t: Transaction,
  typed: number | null,
  txns: readonly Transaction[],
): { amount: number; note: string | null } | null {
  if (typed === null || !(typed > 0)) return null;
  if (rupeesToPaise(typed) === Math.abs(t.amount_minor)) return null;
  const note = t.source === DIVIDEND_SOURCE ? editedForNote(unitsBefore([...txns], t.date)) : t.note;
  return { amount: typed, note };
}
