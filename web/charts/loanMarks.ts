import type { Track } from "../finance";
import { formatMoneyShort } from "../format";

export type LoanMark = { date: string; label: string };

// A loan smaller than this share of the largest net worth shown would only clutter the chart.
const smallestShare = 0.03;

/**
 * Where new borrowing shows on the net-worth chart: for each loan, the money
 * it brought in after `from` up to `asOf`, marked at the first point on or
 * after the first such entry. Small loans are left out; marks run by date.
 */
export function loanMarks(
  loans: readonly Track[],
  points: readonly { date: string; net: number }[],
  from: string,
  asOf: string,
): LoanMark[] {
  const largestNet = points.reduce((largest, point) => Math.max(largest, point.net), 1);
  const marks: LoanMark[] = [];
  for (const loan of loans) {
    const entries = loan.money.filter((entry) => entry.date > from && entry.date <= asOf);
    if (entries.length === 0) continue;
    const sum = entries.reduce((acc, entry) => acc + entry.amount, 0);
    if (sum < smallestShare * largestNet) continue;
    const firstDate = entries.reduce((earliest, entry) => (entry.date < earliest ? entry.date : earliest), entries[0].date);
    const point = points.find((candidate) => candidate.date >= firstDate);
    if (point) marks.push({ date: point.date, label: `${loan.label} ${formatMoneyShort(sum)}` });
  }
  return marks.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}
