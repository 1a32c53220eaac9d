import type { Transaction } from "../../data";
import type { SipPurchase } from "./sipMatching";

/** A stored transaction as the SIP matcher reads it: paise become rupees. */
export function sipPurchaseOf(row: Transaction): SipPurchase {
  return { id: row.id, date: row.date, amount: row.amount_minor / 100, units: row.units, type: row.type, folio: row.folio };
}
