// What closing a loan early would cost on a date.
import { addMonths } from "../../format";
import { finiteOrZero, type StoredData } from "../maths";
import { preEmiInterest, simpleInterestDays } from "./loanInterest";
import { loanRateOn } from "./loanQueries";
import { loanSchedule } from "./loanSchedule";
import { loanTerms } from "./loanTerms";
import { balanceOn, isPaymentRow, openingBalance } from "./scheduleRow";

/** GST on a foreclosure charge. */
const gstOnCharge = 0.18;

export type ForeclosureQuote = { owed: number; interest: number; charge: number; total: number; lockInUntil: string | null };

/**
 * What is owed on the date (the typed outstanding when there is one), the
 * interest since the last payment, and the foreclosure charge plus its GST.
 * `lockInUntil`: the last lock-in EMI, while it is still to come. Null
 * without terms or once closed.
 */
export function foreclosureQuote(data: StoredData, date: string): ForeclosureQuote | null {
  const terms = loanTerms(data);
  if (!terms || terms.closedOn !== null) return null;
  const rows = loanSchedule(data);
  const owed = terms.override ?? balanceOn(rows, date, openingBalance(terms));
  const upTo = rows.filter((row) => row.date <= date);
  const lastPaymentRow = upTo.filter(isPaymentRow).at(-1)?.date;
  const lastPayment = upTo.filter((row) => isPaymentRow(row) || row.kind === "added").at(-1)?.date ?? terms.disbursed;
  const rate = loanRateOn(terms, date) / 100;

  let interest: number;
  if (terms.staged && terms.preEmi === "added" && date < terms.emiFrom) interest = preEmiInterest(terms, date);
  else if (terms.repayment === "bullet") interest = simpleInterestDays(owed, rate, lastPaymentRow ?? terms.disbursed, date);
  else interest = simpleInterestDays(owed, rate, lastPayment, date);

  const charge = ((owed * finiteOrZero(data.foreclosure_pct)) / 100) * (1 + gstOnCharge);
  const lockIn = finiteOrZero(data.lock_in_months);
  const lockEnds = lockIn > 0 ? addMonths(terms.firstEmi, lockIn - 1) : "";
  return { owed, interest, charge, total: owed + interest + charge, lockInUntil: lockEnds && lockEnds > date ? lockEnds : null };
}
