// An instrument first quoted in minor units (pence) has its older prices
// stored in them too. Once the quote is known to be in minor units, the
// stored values that are clearly in them (above ten times the whole-unit
// price) are scaled to the whole unit, and the scale is remembered so that
// this happens once.
import type { Stmt } from "../data";
import { quoteScaleKey } from "../finance";

/**
 * The statements that rescale one instrument's stored transactions, prices
 * and month-end history whose values lie above `threshold`, and remember
 * `scale`. A transaction's amount is scaled only when it agrees with its
 * units × price (within 1 % and a rupee): an amount that does not was
 * entered as money, not derived from the minor-unit price.
 */
export function minorUnitRescale(instrumentId: number, scale: number, threshold: number): Stmt[] {
  return [
    {
      sql:
        "UPDATE transactions SET price = price * ?, amount_minor = CASE" +
        " WHEN abs(abs(amount_minor) / 100.0 - abs(units) * price) <= 0.01 * abs(units) * price + 1" +
        " THEN CAST(round(amount_minor * ?) AS INTEGER) ELSE amount_minor END" +
        " WHERE instrument_id = ? AND price > ?",
      params: [scale, scale, instrumentId, threshold],
    },
    {
      sql: "UPDATE prices SET close = close * ?, prev_close = prev_close * ? WHERE instrument_id = ? AND close > ?",
      params: [scale, scale, instrumentId, threshold],
    },
    {
      sql: "UPDATE history SET value = value * ? WHERE key = ? AND value > ?",
      params: [scale, `i:${instrumentId}`, threshold],
    },
    { sql: "INSERT OR REPLACE INTO settings(key, value) VALUES (?, ?)", params: [quoteScaleKey(instrumentId), String(scale)] },
  ];
}
