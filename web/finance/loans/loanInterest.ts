// Interest arithmetic shared by the loan schedules.
import { daysBetween } from "../../format";
import type { LoanTerms, RateChange } from "./loanTerms";

/** EMIs of `emi` needed to clear `balance` at a monthly rate; infinite when the EMI does not cover the interest. */
export function monthsToClear(balance: number, emi: number, monthlyRate: number): number {
  if (balance <= 0) return 0;
  if (!(emi > 0)) return Infinity;
  if (monthlyRate === 0) return Math.ceil(balance / emi - 1e-9);
  if (emi <= balance * monthlyRate) return Infinity;
  return Math.ceil(Math.log(emi / (emi - balance * monthlyRate)) / Math.log(1 + monthlyRate) - 1e-9);
}

/** Simple interest over the days from one date to another (none when backwards). */
export function simpleInterestDays(balance: number, yearlyRate: number, from: string, to: string): number {
  return (balance * yearlyRate * Math.max(0, daysBetween(from, to))) / 365;
}

/**
 * The yearly rate (a fraction) in effect on a day: the terms' rate replaced
 * by every change that started before that day. REQUIRES: changes by date.
 */
export function rateInEffect(terms: LoanTerms, changes: RateChange[], day: string): number {
  let rate = terms.rate;
  for (const change of changes) {
    if (!(change.from < day)) break;
    rate = change.rate / 100;
  }
  return rate;
}

/**
 * Interest built up before the EMIs start on a staged loan whose pre-EMI
 * interest is added to it: simple interest on what was paid out so far, up
 * to the date or the start of the first EMI's period. 0 for any other loan.
 */
export function preEmiInterest(terms: LoanTerms, date: string, rateChanges: RateChange[] = terms.rateChanges): number {
  if (!terms.staged || terms.preEmi !== "added") return 0;
  const end = date < terms.emiFrom ? date : terms.emiFrom;
  let total = 0;
  let drawn = 0;
  terms.payouts.forEach((payout, i) => {
    if (!(payout.date < end)) return;
    drawn += payout.amount;
    const next = terms.payouts[i + 1]?.date;
    const pieceEnd = next && next < end ? next : end;
    total += simpleInterestDays(drawn, rateInEffect(terms, rateChanges, payout.date), payout.date, pieceEnd);
  });
  return total;
}
