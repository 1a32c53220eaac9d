// A statement row as the ledger stores it. Its reference is made from the
// row as printed; what it stores is what it did: a bonus and a purchase the
// fund did not allot put no money in, and a dividend paid what was left
// after the tax deducted from it.
import { formatNumber, rupeesToPaise } from "../../format";
import type { CasTransaction } from "../reading";

export type StoredForm = { type: string; amountMinor: number; note: string };

export function storedForm(row: CasTransaction): StoredForm {
  if (row.type === "bonus" || row.type === "rejected") return { type: row.type, amountMinor: 0, note: row.description };
  if (row.type === "dividend" && row.tds) {
    const paid = Math.max(0, Math.abs(row.amount) - row.tds);
    return { type: row.type, amountMinor: -rupeesToPaise(paid), note: `${row.description} (TDS ₹${formatNumber(row.tds, 2)} deducted)` };
  }
  return { type: row.type, amountMinor: rupeesToPaise(row.amount), note: row.description };
}

/** True when an importer that read the row as printed stored it otherwise than it is stored now. */
export const storedOtherwiseBefore = (row: CasTransaction) => row.type === "reversal" || row.type === "rejected" || (row.type === "dividend" && !!row.tds);
