// Cash dividends: `dividend` rows with no units and money received.
import type { TransactionRow } from "../gains";
import { fyOf } from "../maths";

export function isCashDividend(row: Pick<TransactionRow, "type" | "units" | "amount_minor">): boolean {
  return row.type === "dividend" && row.units === 0 && row.amount_minor < 0;
}

/** Rupees received. */
export function dividendReceived(row: Pick<TransactionRow, "amount_minor">): number {
  return -row.amount_minor / 100;
}

export function dividendsTotal(rows: TransactionRow[]): number {
  return rows.filter(isCashDividend).reduce((total, row) => total + dividendReceived(row), 0);
}

export type DividendYear = { fy: number; amount: number; count: number };

/** Cash dividends by the financial year of their date, newest year first. */
export function dividendsByFy(rows: TransactionRow[]): DividendYear[] {
  const years = new Map<number, DividendYear>();
  for (const row of rows.filter(isCashDividend)) {
    const fy = fyOf(row.date);
    const year = years.get(fy) ?? { fy, amount: 0, count: 0 };
    year.amount += dividendReceived(row);
    year.count += 1;
    years.set(fy, year);
  }
  return [...years.values()].sort((a, b) => b.fy - a.fy);
}
