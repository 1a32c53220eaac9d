// The rows a consolidated account statement's scheme becomes in the ledger:
// an opening row for units held before the statement, then its
// transactions, each under a reference that survives a re-import.
import { rupeesToPaise, today } from "../../format";
import type { CasScheme, CasTransaction } from "./casTypes";
import { cyrb53 } from "./cyrb53";
import { duplicateIndices } from "./duplicateIndex";

// Units below this are rounding left over in the statement, not a holding.
const MIN_OPENING_UNITS = 0.0005;

/** The opening row of a statement with transactions: what was held before its first day. */
export const OPENING_DESCRIPTION = "Opening balance (from statement)";
/** The row of a snapshot: what was held at the end of its day. */
export const HOLDING_DESCRIPTION = "Holding as per statement";

/** "cas:" and the hash of the scheme, the row's printed fields and its duplicate index. */
export function casSourceRef(scheme: Pick<CasScheme, "isin" | "folio">, row: CasTransaction, duplicateIndex: number): string {
  const key = [scheme.isin, scheme.folio ?? "null", row.date, row.description, row.amount.toFixed(2), row.units.toFixed(4), duplicateIndex];
  return `cas:${cyrb53(key.join("|"))}`;
}

/** The duplicate index of each row: earlier rows with the same date, description, amount and units. */
export function casDuplicateIndices(rows: readonly CasTransaction[]): number[] {
  return duplicateIndices(rows, (row) => [row.date, row.description, row.amount, row.units].join("|"));
}

function openingCost(scheme: CasScheme, units: number): number {
  const { txns } = scheme;
  if (!txns.length) return scheme.cost ?? scheme.value ?? units * (scheme.nav ?? 0);
  const added = txns.reduce((sum, txn) => (txn.units > 0 ? sum + txn.amount : sum), 0);
  const sells = txns.some((txn) => txn.units < 0);
  // Without sales, cost beyond what the period's purchases paid was paid
  // before it; with sales that difference means nothing.
  if (!sells && scheme.cost != null && scheme.cost > added) return scheme.cost - added;
  const firstPrice = txns.find((txn) => txn.price)?.price;
  return units * (firstPrice ?? scheme.nav ?? 0);
}

/**
 * The scheme's rows with an opening row first when units were held before
 * the statement's first row: the opening units of a scheme with
 * transactions, the closing units of a snapshot.
 */
export function casRowsWithOpening(scheme: CasScheme, statementStart: string | null): CasTransaction[] {
  const { txns } = scheme;
  const units = txns.length ? scheme.openingUnits : scheme.closingUnits;
  if (!(units >= MIN_OPENING_UNITS)) return [...txns];
  const cost = openingCost(scheme, units);
  const date = txns.length ? (statementStart ?? txns[0].date) : (scheme.navDate ?? statementStart ?? today());
  const opening: CasTransaction = {
    date,
    description: txns.length ? OPENING_DESCRIPTION : HOLDING_DESCRIPTION,
    type: "opening",
    amount: rupeesToPaise(cost) / 100,
    units,
    price: cost / units,
    balance: units,
  };
  return [opening, ...txns];
}
