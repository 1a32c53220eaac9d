// The opening row of a statement against what the ledger already holds.
// A depository statement dates its snapshot on its NAV date and a
// registrars' statement its opening row on its start, and the reference
// hashes that date: without this check next month's statement would bring
// the whole holding in again.
import { rupeesToPaise } from "../../format";
import type { CasTransaction } from "../reading";

export const UNIT_TOLERANCE = 0.000001;

/** A snapshot counts the ledger's units through its own date; an opening row through the day before. */
export function isSnapshotRow(row: CasTransaction): boolean {
  return row.description === "Holding as per statement";
}

/**
 * null when the ledger already holds at least the row's units (within
 * 0.000001); else the row for the units still missing, at the row's cost
 * per unit.
 */
export function openingAgainstLedger(row: CasTransaction, heldUnits: number): CasTransaction | null {
  const missing = row.units - Math.max(0, heldUnits);
  if (missing <= UNIT_TOLERANCE) return null;
  if (heldUnits <= UNIT_TOLERANCE) return row;
  const perUnit = row.units > 0 ? row.amount / row.units : 0;
  const units = Number(missing.toFixed(6));
  return { ...row, units, balance: units, amount: rupeesToPaise(units * perUnit) / 100, price: perUnit };
}
