// Questions about a loan answered from its schedule: what is owed on a
// date, the rate on a date, the payments in a span and the next instalment.
import { daysBetween } from "../../format";
import { finiteOrZero, type StoredData } from "../maths";
import { preEmiInterest } from "./loanInterest";
import { loanSchedule } from "./loanSchedule";
import { type LoanTerms, loanTerms } from "./loanTerms";
import { balanceOn, isPaymentRow, openingBalance, paidFromBank, type ScheduleRow } from "./scheduleRow";

/** The payment rows dated from `from` to `to`, both included. */
export function loanPaymentsBetween(data: StoredData, from: string, to: string): ScheduleRow[] {
  return loanSchedule(data).filter((row) => isPaymentRow(row) && row.date >= from && row.date <= to);
}

/**
 * What is owed on a date: nothing before the first payout; from today on the
 * typed outstanding when there is one; otherwise the schedule's balance (with
 * the pre-EMI interest built up so far). A loan without terms owes its typed
 * outstanding, else its principal.
 */
export function loanOutstanding(data: StoredData, date: string, today: string): number {
  const terms = loanTerms(data);
  if (!terms) {
    const typed = finiteOrZero(data.outstanding);
    return typed !== 0 ? typed : finiteOrZero(data.principal);
  }
  if (date < terms.disbursed) return 0;
  if (date >= today && terms.override !== null) return terms.override;
  const balance = balanceOn(loanSchedule(data), date, openingBalance(terms));
  return date < terms.emiFrom ? balance + preEmiInterest(terms, date) : balance;
}

/**
 * The rate in percent on a date. A change counts from its own date here,
 * while the schedule applies it from the first instalment after that date.
 */
export function loanRateOn(terms: LoanTerms, date: string): number {
  let rate = terms.rate * 100;
  for (const change of terms.rateChanges) if (change.from <= date) rate = change.rate;
  return rate;
}

export type RateHistoryEntry = { from: string; rate: number; change?: number };

/** The starting rate from the first payout, then each change with its step from the rate before. */
export function loanRateHistory(data: StoredData): RateHistoryEntry[] {
  const terms = loanTerms(data);
  if (!terms) return [];
  const history: RateHistoryEntry[] = [{ from: terms.disbursed, rate: terms.rate * 100 }];
  for (const change of terms.rateChanges) {
    history.push({ from: change.from, rate: change.rate, change: change.rate - history[history.length - 1].rate });
  }
  return history;
}

/**
 * The instalment (with GST) due next: the first instalment or pre-EMI
 * interest dated on or after the date, once repayment has begun or when it
 * falls within 31 days. 0 for a closed or bullet loan and without terms.
 */
export function loanEmiDue(data: StoredData, date: string): number {
  const terms = loanTerms(data);
  if (!terms || terms.closedOn !== null || terms.repayment === "bullet") return 0;
  const dues = loanSchedule(data).filter((row) => row.kind === "emi" || row.kind === "interest");
  const next = dues.find((row) => row.date >= date);
  if (!next) return 0;
  const begun = dues.some((row) => row.date < date);
  return begun || daysBetween(date, next.date) <= 31 ? paidFromBank(next) : 0;
}
