// Which of a statement's rows the ledger already holds. By reference first;
// a row whose reference differs (its description was read otherwise then:
// with a page's heading glued to it, or cut where it wrapped) is the same
// row when its folio, day, units and amount are, so an overlapping later
// statement adds nothing twice.
import { rupeesToPaise } from "../../format";
import type { StatementTransaction } from "./casGroupRows";
import { type HoldingRow, isStatedRow } from "./statedHoldings";
import { storedForm } from "./storedForm";

/** A row of the holding as the ledger has it. */
export type LedgerRow = HoldingRow & { amount_minor: number; source_ref: string | null; acquired?: string | null };

export type Known = {
  /** The transactions whose reference is stored. */
  byRef: Set<StatementTransaction>;
  /** The transactions found by their figures, with the row that holds each. */
  byFigures: Map<StatementTransaction, LedgerRow>;
};

const figureKey = (folio: string | null, date: string, units: number, amountMinor: number) => [folio ?? "", date, units.toFixed(4), amountMinor].join("|");

/**
 * Sorts the transactions into those the ledger holds by reference
 * (`storedRefs`: the member's stored references among theirs) and by
 * figures among the holding's `rows`: rows the import wrote from a
 * statement, not a stated figure, whose reference is none of this
 * statement's, each taken once.
 */
export function knownRows(transactions: readonly StatementTransaction[], rows: readonly LedgerRow[], storedRefs: ReadonlySet<string>): Known {
  const byRef = new Set(transactions.filter((txn) => storedRefs.has(txn.ref)));
  const refs = new Set(transactions.map((txn) => txn.ref));
  const candidates = new Map<string, LedgerRow[]>();
  for (const row of rows) {
    if (row.source !== "cas" || isStatedRow(row) || (row.source_ref && refs.has(row.source_ref))) continue;
    const key = figureKey(row.folio, row.date, row.units, row.amount_minor);
    candidates.set(key, [...(candidates.get(key) ?? []), row]);
  }
  const byFigures = new Map<StatementTransaction, LedgerRow>();
  for (const txn of transactions) {
    if (byRef.has(txn)) continue;
    const { row, scheme } = txn;
    // Stored as printed by an importer before, or as it is stored now.
    for (const amountMinor of new Set([storedForm(row).amountMinor, rupeesToPaise(row.amount)])) {
      const found = candidates.get(figureKey(scheme.folio, row.date, row.units, amountMinor))?.shift();
      if (found) {
        byFigures.set(txn, found);
        break;
      }
    }
  }
  return { byRef, byFigures };
}
