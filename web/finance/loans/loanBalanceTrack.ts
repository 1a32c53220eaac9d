import { addMonths } from "../../format";
import type { StoredData } from "../maths";
import { loanSchedule } from "./loanSchedule";
import { loanTerms } from "./loanTerms";
import { balanceOn, openingBalance } from "./scheduleRow";

export type LoanBalancePoint = { date: string; actual: number; plan: number };

/**
 * The balance month by month from the first payout, as it is and as first
 * planned, until both schedules end (at most 1,200 months).
 */
export function loanBalanceTrack(data: StoredData): LoanBalancePoint[] {
  const terms = loanTerms(data);
  if (!terms) return [];
  const actual = loanSchedule(data);
  const plan = loanSchedule(data, { plan: true });
  const lastDates = [actual.at(-1)?.date, plan.at(-1)?.date].filter((d): d is string => d !== undefined);
  const end = lastDates.length > 0 ? lastDates.reduce((a, b) => (a > b ? a : b)) : terms.firstEmi;
  const opening = openingBalance(terms);
  const track: LoanBalancePoint[] = [];
  for (let i = 0; i < 1200; i++) {
    const date = addMonths(terms.disbursed, i);
    if (date > end) break;
    track.push({ date, actual: balanceOn(actual, date, opening), plan: balanceOn(plan, date, opening) });
  }
  return track;
}
