import { daysBetween } from "../../format";

/** Months between two dates, rounded: days ÷ 30.4375 (the average month). */
export function roughMonths(from: string, to: string): number {
  return Math.round(daysBetween(from, to) / 30.4375);
}
