// A statement row as the ledger stores it. Its reference is made from the
// row as printed; what it stores is what it did: a bonus and a purchase the
// fund did not allot put no money in, and a dividend paid what was left
// after the tax deducted from it, and units passed on at a death or in a
// merger were neither sold nor bought.
import { formatNumber, rupeesToPaise } from "../../format";
import type { CasTransaction } from "../reading";

export type StoredForm = { type: string; amountMinor: number; note: string };

// Units passed on leave with the cost of their lots, which the ledger's
// lots tell (set once the holding is written); no money left with them.
const carriedOut = (row: CasTransaction) => row.type === "transmission_out" || row.type === "merger_out";
const carried = (row: CasTransaction) => carriedOut(row) || row.type === "transmission_in" || row.type === "merger_in";

export function storedForm(row: CasTransaction): StoredForm {
  if (row.type === "bonus" || row.type === "rejected" || carriedOut(row)) return { type: row.type, amountMinor: 0, note: row.description };
  if (row.type === "dividend" && row.tds) {
    const paid = Math.max(0, Math.abs(row.amount) - row.tds);
    return { type: row.type, amountMinor: -rupeesToPaise(paid), note: `${row.description} (TDS ₹${formatNumber(row.tds, 2)} deducted)` };
  }
  return { type: row.type, amountMinor: rupeesToPaise(row.amount), note: row.description };
}

/** True when an importer that read the row as printed stored it otherwise than it is stored now. */
export const storedOtherwiseBefore = (row: CasTransaction) =>
  row.type === "reversal" || row.type === "rejected" || carried(row) || (row.type === "dividend" && !!row.tds);
