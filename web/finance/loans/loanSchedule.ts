// A loan's repayment schedule from its stored data.
import type { StoredData } from "../maths";
import { emiSchedule, type MonthlyExtra } from "./emiSchedule";
import { interestOnlySchedule } from "./interestOnlySchedule";
import { type LoanTerms, loanTerms, prepaymentsOf, rateChangesOf } from "./loanTerms";
import { isPaymentRow, type ScheduleRow } from "./scheduleRow";

export const gstOnInterestRate = 0.18;

/** Inputs of what-if schedules; rates in percent. */
export type ExtraRateChange = { from: string; rate: number; effect?: "tenure" | "emi"; emi?: number };
export type ExtraPrepayment = { date: string; amount: number; effect?: "tenure" | "emi"; charge?: number };

export type LoanScheduleOptions = {
  /** The schedule as first planned: none of the data's rate changes or prepayments. */
  plan?: boolean;
  /** The data's rate changes but none of its prepayments. */
  ignorePrepayments?: boolean;
  extraRateChanges?: ExtraRateChange[];
  /** Added to the data's prepayments, or the only ones with `plan` or `ignorePrepayments`. */
  extraPrepayments?: ExtraPrepayment[];
  monthlyExtra?: MonthlyExtra;
};

function byDate<T>(key: keyof T) {
  return (a: T, b: T) => (a[key] < b[key] ? -1 : a[key] > b[key] ? 1 : 0);
}

function buildSchedule(terms: LoanTerms, options: LoanScheduleOptions): ScheduleRow[] {
  const rateChanges = options.plan ? [] : [...terms.rateChanges, ...rateChangesOf(options.extraRateChanges)].sort(byDate("from"));
  const extraPrepayments = prepaymentsOf(options.extraPrepayments);
  const prepayments =
    options.plan || options.ignorePrepayments ? extraPrepayments : [...terms.prepayments, ...extraPrepayments].sort(byDate("date"));
  const rows =
    terms.repayment === "emi"
      ? emiSchedule(terms, rateChanges, prepayments, options.monthlyExtra)
      : interestOnlySchedule(terms, rateChanges, prepayments);
  if (!terms.gstOnInterest) return rows;
  return rows.map((row) => (isPaymentRow(row) && row.interest > 0 ? { ...row, gst: row.interest * gstOnInterestRate } : row));
}

// The plain schedule is asked for again and again (every page, every
// portfolio load), so it is remembered per data object. A loan's data is
// meant to be replaced when it changes; the fingerprint catches the caller
// that changes it in place instead, and the frozen rows the caller that
// would change a remembered schedule.
const remembered = new WeakMap<object, { fingerprint: string; rows: readonly ScheduleRow[] }>();

/**
 * The loan's schedule rows in date order; empty without terms. Without
 * options the answer is remembered and frozen: never change it.
 */
export function loanSchedule(data: StoredData, options?: LoanScheduleOptions): readonly ScheduleRow[] {
  if (options !== undefined) {
    const terms = loanTerms(data);
    return terms ? buildSchedule(terms, options) : [];
  }
  const fingerprint = JSON.stringify(data);
  const hit = remembered.get(data);
  if (hit && hit.fingerprint === fingerprint) return hit.rows;
  const terms = loanTerms(data);
  const rows = Object.freeze((terms ? buildSchedule(terms, {}) : []).map((row) => Object.freeze(row)));
  remembered.set(data, { fingerprint, rows });
  return rows;
}
