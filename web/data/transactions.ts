import { rupeesToPaise } from "../format/paise";
import { DIVIDEND_SOURCE, dismissDividend } from "./dividends";
import type { JsonObject } from "./json";
import { deleteRecord, editRecord, expectOneRow } from "./recordEdit";
import { holdingAsRead, type HoldingReading } from "./unitsHeld";
import { dbExecute, dbFirst, dbQuery, type ExecResult, type Stmt } from "./sql";

export type Transaction = {
  id: number;
  instrument_id: number;
  member_id: number;
  folio: string | null;
  date: string;
  type: string;
  /** Positive in, negative out. */
  units: number;
  price: number | null;
  /** Paise: positive for money put in, negative for money received. */
  amount_minor: number;
  note: string | null;
  source: string;
  source_ref: string | null;
  acquired: string | null;
};

/** What the user edits; `amount` is in rupees, put in positive, received negative. */
export type TransactionFields = {
  folio?: string | null;
  date: string;
  type: string;
  units: number;
  price?: number | null;
  amount: number;
};

export type TransactionInput = TransactionFields & {
  instrument_id: number;
  member_id: number;
  note?: string | null;
};

export function listTransactions(instrumentId: number, memberId: number): Promise<Transaction[]> {
  return dbQuery<Transaction>(
    "SELECT * FROM transactions WHERE instrument_id=? AND member_id=? ORDER BY date DESC, id DESC",
    [instrumentId, memberId],
  );
}

/**
 * Adds the row, only while its instrument and member are stored (else it
 * rejects with CHANGED_ELSEWHERE: another window deleted the holding) and,
 * given `reading`, only while the holding's rows are as read then.
 */
export async function addTransaction(transaction: TransactionInput, reading?: HoldingReading): Promise<ExecResult> {
  const { params } = addTransactionStatement(transaction);
  const guard = reading ? holdingAsRead(transaction.instrument_id, transaction.member_id, reading) : null;
  const result = await dbExecute(
    "INSERT INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source) " +
      "SELECT ?,?,?,?,?,?,?,?,?, 'manual' WHERE EXISTS (SELECT 1 FROM instruments WHERE id = ?) AND EXISTS (SELECT 1 FROM members WHERE id = ?)" +
      (guard ? ` AND ${guard.sql}` : ""),
    [...(params ?? []), transaction.instrument_id, transaction.member_id, ...(guard?.params ?? [])],
  );
  expectOneRow(result);
  return result;
}

/** The statement `addTransaction` runs, for writing many in one `dbBatch`. */
export function addTransactionStatement(transaction: TransactionInput): Stmt {
  return {
    sql:
      "INSERT INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source) " +
      "VALUES (?,?,?,?,?,?,?,?,?, 'manual')",
    params: [
      transaction.instrument_id,
      transaction.member_id,
      transaction.folio ?? null,
      transaction.date,
      transaction.type,
      transaction.units,
      transaction.price ?? null,
      rupeesToPaise(transaction.amount),
      transaction.note ?? null,
    ],
  };
}

function transactionColumns(transaction: TransactionFields): JsonObject {
  return {
    date: transaction.date,
    type: transaction.type,
    units: transaction.units,
    price: transaction.price ?? null,
    amount_minor: rupeesToPaise(transaction.amount),
    folio: transaction.folio ?? null,
  };
}

/**
 * Saves an edit of the transaction `opened` (the row as the dialog read it):
 * what changed from `before` to `after` is laid onto the row as stored now.
 * A synced dividend whose amount the user corrects is noted with the units
 * it was corrected for, so that a later sync scales the corrected amount
 * instead of recomputing it. Given `reading`, the row is written only while
 * the holding's rows are as read then (else CHANGED_ELSEWHERE).
 */
export async function updateTransaction(opened: Transaction, before: TransactionFields, after: TransactionFields, reading?: HoldingReading): Promise<void> {
  const was = transactionColumns(before);
  const now = transactionColumns(after);
  if (opened.source === DIVIDEND_SOURCE && now.amount_minor !== was.amount_minor) {
    const held = await dbFirst<{ u: number | null }>(
      "SELECT SUM(units) AS u FROM transactions WHERE instrument_id=? AND member_id=? AND date < ? AND id <> ?",
      [opened.instrument_id, opened.member_id, after.date, opened.id],
    );
    now.note = `Edited for ${sixDecimals(held?.u ?? 0)} units`;
  }
  await editRecord("transactions", opened, was, now, reading ? { guard: holdingAsRead(opened.instrument_id, opened.member_id, reading) } : {});
}

/** Deleting a synced dividend also keeps the sync from adding it again. */
export async function deleteTransaction(id: number): Promise<void> {
  const stored = await dbFirst<Pick<Transaction, "source" | "source_ref">>(
    "SELECT source, source_ref FROM transactions WHERE id=?",
    [id],
  );
  if (stored && stored.source === DIVIDEND_SOURCE && stored.source_ref) await dismissDividend(stored.source_ref);
  await deleteRecord("transactions", id);
}

// At most six decimals, no trailing zeros: 12.5, 0.333333, 100.
function sixDecimals(units: number): string {
  return String(Number(units.toFixed(6)));
}
