// Words and figures about a tenancy: its rent summary, its next raise by the
// agreement, the reminder before the agreement ends, and recording a raise.
import { type IncomeRecord, incomeAmountOn, rentSteps } from "../../finance";
import { addDays, addMonths, daysBetween, formatMoney } from "../../format";
import { perPeriodWord } from "./costPeriods";

/** "under a month", "1 month", "7 months". */
export function monthsText(months: number): string {
  const n = Math.max(0, Math.round(months));
  if (months < 1) return "under a month";
  return `${n} ${n === 1 ? "month" : "months"}`;
}

export function rentSummary(rent: IncomeRecord): string {
  const steps = rentSteps(rent);
  const per = perPeriodWord(rent.frequency);
  if (steps.length > 1) return `${formatMoney(steps[0].amount)} to ${formatMoney(steps[steps.length - 1].amount)} ${per}`.trim();
  return `${formatMoney(rent.amount)} ${per}`.trim();
}

const roundToHundred = (amount: number) => Math.round(amount / 100) * 100;

/** The raise the agreement gives after the last step; null without a raise clause. */
export function agreementNextRaise(rent: IncomeRecord): { from: string; amount: number } | null {
  const pct = Number(rent.meta.escalation_pct);
  const months = Number(rent.meta.escalation_months);
  if (!(pct > 0) || !(months > 0)) return null;
  const steps = rentSteps(rent);
  const last = steps[steps.length - 1];
  return { from: addMonths(last.from, months), amount: roundToHundred(last.amount * (1 + pct / 100)) };
}

export const reminderDays = 60;

/** What the raise dialog starts with: the agreement's raise when it falls within the reminder window, else today. */
export function raiseDefaults(rent: IncomeRecord, date: string): { from: string; amount: string } {
  const next = agreementNextRaise(rent);
  return {
    from: next && next.from <= addDays(date, reminderDays) ? next.from : date,
    amount: next ? String(next.amount) : "",
  };
}

/** The rent the day before a raise, and the raise's rise over it. */
export function raiseChange(rent: IncomeRecord, from: string, amount: number): { before: number; pct: number | null } {
  const before = incomeAmountOn(rent, from ? addDays(from, -1) : rent.start);
  return { before, pct: before > 0 && amount > 0 ? amount / before - 1 : null };
}

/** Days until the agreement ends when that is within the reminder window (negative once ended); null otherwise or with a move-out set. */
export function agreementEndsIn(leaseEnd: string, moveOut: string | null, date: string): number | null {
  if (!leaseEnd || moveOut) return null;
  const days = daysBetween(date, leaseEnd);
  return days <= reminderDays ? days : null;
}

/** Rent ÷ EMI, capped at 9.99 so a tiny EMI doesn't print a silly percent; null without an EMI. */
export function emiCoverShare(rent: number, emi: number): number | null {
  if (!(emi > 0)) return null;
  return Math.min(rent / emi, 9.99);
}
