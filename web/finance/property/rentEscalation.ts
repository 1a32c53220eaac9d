// Rent that rises by an agreed percentage every so many months, rounded to
// ₹100 as agreements usually are.
import { addMonths } from "../../format";
import type { IncomeRaise, IncomeRecord } from "../income";
import { toNumber } from "../maths";

const maxRaises = 199;

function raisedRent(amount: number, pct: number): number {
  return Math.round((amount * (1 + pct / 100)) / 100) * 100;
}

/** The raises an escalation clause gives from the start up to `until`. */
export function rentRaisesFromEscalation(
  start: string,
  amount: number,
  pct: number,
  everyMonths: number,
  until: string,
): IncomeRaise[] {
  if (!start || !until || !(amount > 0) || !(pct > 0) || !(everyMonths > 0)) return [];
  const raises: IncomeRaise[] = [];
  let current = amount;
  for (let i = 1; i <= maxRaises; i++) {
    const from = addMonths(start, i * everyMonths);
    if (from > until) break;
    current = raisedRent(current, pct);
    raises.push({ from, amount: current });
  }
  return raises;
}

export type RentStep = { from: string; amount: number; pct: number | null };

/** The starting rent and each raise, with its rise over the step before. */
export function rentSteps(rent: Pick<IncomeRecord, "start" | "amount" | "raises">): RentStep[] {
  const raises = [...rent.raises].sort((a, b) => (a.from < b.from ? -1 : a.from > b.from ? 1 : 0));
  const steps = [{ from: rent.start, amount: rent.amount }, ...raises];
  return steps.map((step, i) => {
    const previous = steps[i - 1]?.amount;
    return { ...step, pct: i > 0 && previous ? step.amount / previous - 1 : null };
  });
}

export type NextRentRaise = { from: string; amount: number; fromAgreement: boolean; overdue: boolean };

/** The next recorded raise after the date, else the one the agreement's clause gives; null when the rent has ended. */
export function nextRentRaise(rent: IncomeRecord, date: string): NextRentRaise | null {
  if (rent.end && rent.end <= date) return null;
  const steps = rentSteps(rent);
  const recorded = steps.slice(1).find((step) => step.from > date);
  if (recorded) return { from: recorded.from, amount: recorded.amount, fromAgreement: false, overdue: false };
  const pct = toNumber(rent.meta.escalation_pct);
  const months = toNumber(rent.meta.escalation_months);
  if (!(pct > 0) || !(months > 0)) return null;
  const last = steps[steps.length - 1];
  const from = addMonths(last.from, months);
  if (rent.end && from > rent.end) return null;
  return { from, amount: raisedRent(last.amount, pct), fromAgreement: true, overdue: from <= date };
}
