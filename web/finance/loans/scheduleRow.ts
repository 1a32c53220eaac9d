// One row of a loan's repayment schedule, and reading balances off a schedule.
import type { LoanTerms } from "./loanTerms";

export type ScheduleRowKind = "payout" | "interest" | "added" | "prepayment" | "emi";

export type ScheduleRow = Readonly<{
  /** Instalment number from the first EMI, 1-based; 0 for rows that are not instalments. */
  n: number;
  date: string;
  /** payout; interest (pre-EMI interest paid); added (pre-EMI interest added to the loan); prepayment; emi. */
  kind: ScheduleRowKind;
  /** Paid in the row. */
  emi: number;
  interest: number;
  principal: number;
  /** Owed after the row, never below 0. */
  balance: number;
  /** Yearly rate in effect, a fraction. */
  rate: number;
  /** Payout rows: the amount paid out. */
  drawn?: number;
  /** The EMI was raised because it no longer covered the interest. */
  raised?: boolean;
  /** GST on the interest, on payment rows where it applies. */
  gst?: number;
}>;

/** Rows where the borrower pays: instalments, prepayments and pre-EMI interest. */
export function isPaymentRow(row: ScheduleRow): boolean {
  return row.kind === "emi" || row.kind === "prepayment" || row.kind === "interest";
}

/** What a payment row takes from the bank: the EMI and the GST on its interest (card EMIs). */
export function paidFromBank(row: ScheduleRow): number {
  return row.emi + (row.gst ?? 0);
}

/** What is owed before the schedule's first row: the first payout, or 0 for a staged loan, whose payouts are rows. */
export function openingBalance(terms: LoanTerms): number {
  return terms.staged ? 0 : terms.payouts[0].amount;
}

/** The balance of the last row dated on or before the date, else the opening balance. */
export function balanceOn(rows: readonly ScheduleRow[], date: string, opening: number): number {
  let balance = opening;
  for (const row of rows) if (row.date <= date) balance = row.balance;
  return balance;
}
