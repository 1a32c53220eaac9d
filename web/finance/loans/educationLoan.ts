import { type StoredData, sumOf } from "../maths";
import { preEmiInterest } from "./loanInterest";
import { loanSchedule } from "./loanSchedule";
import { type LoanPayout, loanTerms } from "./loanTerms";

export type EducationLoanStatus = {
  /** Before the first EMI. */
  studying: boolean;
  sanctioned: number;
  paidOut: number;
  /** Interest built up before the EMIs: so far while studying, else what was added to the loan. */
  builtUp: number;
  interestPaid: number;
  emiStart: string;
  firstEmi: number;
  payouts: LoanPayout[];
};

export function educationLoanStatus(data: StoredData, date: string): EducationLoanStatus | null {
  const terms = loanTerms(data);
  if (!terms) return null;
  const rows = loanSchedule(data);
  return {
    studying: date < terms.firstEmi,
    sanctioned: terms.principal,
    paidOut: sumOf(terms.payouts.filter((p) => p.date <= date), (p) => p.amount),
    builtUp: date < terms.emiFrom ? preEmiInterest(terms, date) : (rows.find((row) => row.kind === "added")?.interest ?? 0),
    interestPaid: sumOf(rows.filter((row) => row.kind === "interest" && row.date <= date), (row) => row.interest),
    emiStart: terms.firstEmi,
    firstEmi: rows.find((row) => row.kind === "emi")?.emi ?? 0,
    payouts: terms.payouts,
  };
}
