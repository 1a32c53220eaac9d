// How a loan's months, periods and benchmarks read on its page and dialogs.
import type { LoanPeriodGroup, ScheduleGrain } from "../../finance";
import { formatMonth, fyLabel } from "../../format";

/** "1 month", "7 months": of the size of n. */
export function monthsText(n: number): string {
  const size = Math.abs(n);
  return `${size} ${size === 1 ? "month" : "months"}`;
}

/** Months under a year as months, else "<y> yr" and the months left over. */
export function spanText(n: number): string {
  const size = Math.abs(n);
  if (size < 12) return monthsText(size);
  const years = Math.floor(size / 12);
  const months = size % 12;
  return months === 0 ? `${years} yr` : `${years} yr ${months} mo`;
}

/** A loan's tenure: whole years alone, else years and months above a year, else months. */
export function tenureText(months: number): string {
  if (months % 12 === 0 && months > 0) return `${months / 12} yr`;
  if (months > 12) return `${Math.floor(months / 12)} yr ${months % 12} mo`;
  return `${months} mo`;
}

/** The benchmark named after "Floating"; a loan without one counts as repo-linked. */
export function benchmarkName(benchmark: unknown): string | null {
  if (benchmark === "mclr") return "MCLR";
  if (benchmark === "other") return null;
  return "repo-linked";
}

const quarterNames = ["Jan–Mar", "Apr–Jun", "Jul–Sep", "Oct–Dec"];

/** A bar's label: the financial year, the calendar quarter or the month. */
export function periodLabel(group: Pick<LoanPeriodGroup, "start">, grain: ScheduleGrain): string {
  const year = Number(group.start.slice(0, 4));
  const month = Number(group.start.slice(5, 7));
  if (grain === "year") return fyLabel(month >= 4 ? year : year - 1);
  if (grain === "quarter") return `${quarterNames[Math.floor((month - 1) / 3)]} '${String(year).slice(2)}`;
  return formatMonth(group.start);
}

/** Months between two end dates, in months of 30.4375 days. */
export function monthsBetweenEnds(from: string, to: string): number {
  return Math.round((Date.parse(to) - Date.parse(from)) / 2_629_800_000);
}
