// The year-so-far card: the year's change of net worth in its three parts,
// and where the year's income went.
import type { MoneyTotals } from "../dashboard";
import type { MonthChange } from "../finance";
import { formatMoneyShort, formatPct } from "../format";
import { HALF_RUPEE } from "./growthReport";

export type YearChange = { change: number; nwStart: number; nwEnd: number; earned: number; fromIncome: number; notFromIncome: number };

export function yearChange(rows: readonly MonthChange[]): YearChange | null {
  if (rows.length === 0) return null;
  const sum = (pick: (row: MonthChange) => number) => rows.reduce((total, row) => total + pick(row), 0);
  return {
    change: sum((row) => row.change),
    nwStart: rows[0].nwStart,
    nwEnd: rows[rows.length - 1].nwEnd,
    earned: sum((row) => row.earned),
    fromIncome: sum((row) => row.fromIncome),
    notFromIncome: sum((row) => row.notFromIncome),
  };
}

/** Under "Saved from income": its share of the income, or the hint to add income. */
export function savedFromIncomeNote(fromIncome: number, income: number, hasIncome: boolean): string {
  if (!hasIncome) return "add income to see this";
  const share = income >= HALF_RUPEE ? formatPct(fromIncome / income, 0) : formatPct(0, 0);
  return `${share} of ${formatMoneyShort(income)} income`;
}

export function notFromIncomeYearNote(notFromIncome: number): string {
  return notFromIncome < 0 ? "more taken out of investments than put in from outside income" : "bank balances, gifts, sales";
}

export type IncomeWent = { parts: { label: string; amount: number }[]; fromElsewhere: number };

/** Where the year's income went; the lump sums beyond what income paid for are told apart. */
export function incomeWent(totals: MoneyTotals): IncomeWent {
  const lumpFromIncome = Math.max(0, totals.lump - totals.fromOther);
  const parts = [
    { label: "Spent", amount: totals.spent },
    { label: "EMI interest & premiums", amount: totals.emiInterest + totals.premiums },
    { label: "SIPs", amount: totals.sip },
    { label: "Lump sums", amount: lumpFromIncome },
  ];
  if (totals.emiPrincipal >= HALF_RUPEE) parts.push({ label: "Loan principal", amount: totals.emiPrincipal });
  return { parts, fromElsewhere: totals.lump - lumpFromIncome };
}
