// The loans linked to a property, as the property engine reads them.
import { addMonths } from "../../format";
import { loanOutstanding, loanPaymentsBetween, loanTerms } from "../loans";
import { finiteOrZero, type StoredData, storedDate } from "../maths";

/** The first payout, else a month before the first EMI, else never. */
export function loanStartDate(loan: StoredData): string {
  const firstPayout = loanTerms(loan)?.payouts[0]?.date;
  if (firstPayout) return firstPayout;
  const start = storedDate(loan.start);
  return start ? addMonths(start, -1) : "9999-12-31";
}

export const loanPaymentsWithin = loanPaymentsBetween;

/** What the loan owed on the date; nothing before it started or without a start or principal. */
export function loanBalanceOn(loan: StoredData, date: string, today: string): number {
  if (!storedDate(loan.start) || !(finiteOrZero(loan.principal) > 0) || date < loanStartDate(loan)) return 0;
  return loanOutstanding(loan, date, today);
}
