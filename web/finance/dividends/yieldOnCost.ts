// Dividends against what the shares cost: FIFO cost of the units held at
// the time, in the holding's own currency.
import { addDays } from "../../format";
import { fifoLots, lotInputFromRow, type OpenLot, type TransactionRow } from "../gains";
import { unitsBefore } from "./dividendReconcile";
import { dividendReceived, isCashDividend } from "./dividends";

export type CostPerUnit = { perUnit: number | null; buys: OpenLot[] };

/** FIFO cost per open unit, from the transactions before the date (all of them without one). */
export function costPerUnit(rows: TransactionRow[], before: string | null): CostPerUnit {
  const kept = before === null ? rows : rows.filter((row) => row.date < before);
  const { open } = fifoLots(kept.map(lotInputFromRow));
  const units = open.reduce((total, lot) => total + lot.units, 0);
  const cost = open.reduce((total, lot) => total + lot.cost, 0);
  return {
    perUnit: units <= 0.000001 || cost === 0 ? null : cost / units,
    buys: open.filter((lot) => lot.cost > 0),
  };
}

export function avgCostBefore(rows: TransactionRow[], date: string): number | null {
  return costPerUnit(rows, date).perUnit;
}

/** The dividend per unit held, over the cost per unit then; null when either is unknown. */
export function dividendYieldOnCost(rows: TransactionRow[], dividend: TransactionRow): number | null {
  const held = unitsBefore(rows, dividend.date);
  const cost = avgCostBefore(rows, dividend.date);
  if (held <= 0 || cost === null) return null;
  return dividendReceived(dividend) / held / cost;
}

/** The yields of the cash dividends of the year up to the date; null without any or with one unknown. */
export function trailingYieldOnCost(rows: TransactionRow[], date: string): number | null {
  const from = addDays(date, -365);
  const recent = rows.filter((row) => isCashDividend(row) && row.date > from && row.date <= date);
  if (recent.length === 0) return null;
  let total = 0;
  for (const dividend of recent) {
    const yieldOnCost = dividendYieldOnCost(rows, dividend);
    if (yieldOnCost === null) return null;
    total += yieldOnCost;
  }
  return total;
}
