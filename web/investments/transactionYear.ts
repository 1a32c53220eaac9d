// The heading of a folded financial year in a holding's transactions.
import type { Transaction } from "../data";
import { transactionTypeName } from "./transactionTypes";

export type TransactionYear = {
  count: number;
  /** Type names in the order they first appear. */
  types: string[];
  units: number;
  /** What the year's purchases cost a unit; null without purchases. */
  avgPrice: number | null;
  /** Rupees: put in positive, received negative. */
  net: number;
};

export function transactionYear(rows: readonly Pick<Transaction, "type" | "units" | "amount_minor">[]): TransactionYear {
  const bought = rows.filter((row) => row.units > 0 && row.amount_minor > 0);
  const boughtUnits = bought.reduce((sum, row) => sum + row.units, 0);
  const boughtMoney = bought.reduce((sum, row) => sum + row.amount_minor, 0) / 100;
  return {
    count: rows.length,
    types: [...new Set(rows.map((row) => transactionTypeName(row.type)))],
    units: rows.reduce((sum, row) => sum + row.units, 0),
    avgPrice: boughtUnits > 0 ? boughtMoney / boughtUnits : null,
    net: rows.reduce((sum, row) => sum + row.amount_minor, 0) / 100,
  };
}
