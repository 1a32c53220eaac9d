// Readings of stored asset data that several asset types share.
import { isFilled, type StoredData, toNumber } from "../maths";

/** A stored percent as a fraction, or the fallback when the field is blank. */
export function pctOr(text: unknown, fallback: number): number {
  return isFilled(text) ? toNumber(text) / 100 : fallback;
}

/** Interest on NRE and FCNR accounts is tax-free; every other account is taxed. */
export function isTaxedAccount(data: StoredData): boolean {
  const kind = data.account_kind || "resident";
  return kind !== "nre" && kind !== "fcnr";
}
