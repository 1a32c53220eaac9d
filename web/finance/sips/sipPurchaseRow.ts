import type { Transaction } from "../../data";
import type { SipPurchase } from "./sipMatching";

/** The fields of a stored transaction the SIP matcher reads. */
export type SipLedgerRow = Pick<Transaction, "id" | "date" | "amount_minor" | "units" | "type" | "folio" | "source" | "note">;

/** A stored transaction as the SIP matcher reads it: paise become rupees. */
export function sipPurchaseOf(row: SipLedgerRow): SipPurchase {
  return { id: row.id, date: row.date, amount: row.amount_minor / 100, units: row.units, type: row.type, folio: row.folio };
}
