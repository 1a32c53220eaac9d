// The dates and amounts a SIP plan produces.
import { addDays, addMonths } from "../../format";
import { monthsPerStep } from "../maths";
import type { SipPlan } from "./sipPlan";

type Schedule = Pick<SipPlan, "frequency" | "day" | "start" | "end">;

// More steps than any plan lives (about 38 years of weekly instalments).
const maxSteps = 2000;
// How far ahead the next instalment is looked for.
const nextWithinMonths = 4;

/**
 * Weekly plans start on their start date. Others run on their day of the
 * month, kept to 1…28 so that every month has it (day 31 is day 28): the
 * first instalment is that day of the start's month, or of the next month
 * when that falls before the start.
 */
export function firstSipDate(plan: Schedule): string {
  if (plan.frequency === "weekly") return plan.start;
  const day = Math.min(28, Math.max(1, Math.trunc(plan.day) || 1));
  const inStartMonth = `${plan.start.slice(0, 7)}-${String(day).padStart(2, "0")}`;
  return inStartMonth < plan.start ? addMonths(inStartMonth, 1) : inStartMonth;
}

/** The instalment dates from `from` to `to` (both included), never past the plan's end. */
export function sipDates(plan: Schedule, from: string, to: string): string[] {
  const first = firstSipDate(plan);
  const last = plan.end && plan.end < to ? plan.end : to;
  const months = plan.frequency === "weekly" ? 0 : monthsPerStep[plan.frequency];
  const dates: string[] = [];
  for (let step = 0; step < maxSteps; step++) {
    const date = months === 0 ? addDays(first, 7 * step) : addMonths(first, step * months);
    if (date > last) break;
    if (date >= from) dates.push(date);
  }
  return dates;
}

/** The instalment on a date: the amount raised by the step-up once for every whole year since the first instalment. */
export function sipAmountOn(plan: Schedule & Pick<SipPlan, "amount" | "stepUp">, date: string): number {
  if (!plan.stepUp) return plan.amount;
  const first = firstSipDate(plan);
  const [firstYear, firstMonth, firstDay] = first.split("-").map(Number);
  const [year, month, day] = date.split("-").map(Number);
  const months = (year - firstYear) * 12 + (month - firstMonth) - (day < firstDay ? 1 : 0);
  const years = Math.max(0, Math.floor(months / 12));
  return Math.round(plan.amount * (1 + plan.stepUp) ** years);
}

export type SipInstalment = { date: string; amount: number };

/** An active plan's instalments not yet written, up to the date. */
export function dueSipInstalments(plan: SipPlan, upTo: string): SipInstalment[] {
  if (plan.status !== "active") return [];
  const from = plan.generatedThrough ? addDays(plan.generatedThrough, 1) : plan.start;
  return sipDates(plan, from, upTo).map((date) => ({ date, amount: sipAmountOn(plan, date) }));
}

/** An active plan's first instalment after the date and within four months of it, or null. */
export function nextSipInstalment(plan: SipPlan, date: string): SipInstalment | null {
  if (plan.status !== "active") return null;
  const [next] = sipDates(plan, addDays(date, 1), addMonths(date, nextWithinMonths));
  return next ? { date: next, amount: sipAmountOn(plan, next) } : null;
}
