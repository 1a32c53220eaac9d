// A month's outgoings as the cash-flow panels show them, and what was left.
import type { MonthRecord } from "./moneyTypes";

export type MonthOutgoings = { invested: number; emis: number; premiums: number; spent: number; left: number };

export function monthOutgoings(month: MonthRecord): MonthOutgoings {
  const invested = month.sip + month.lump - month.takenOut;
  const emis = month.emiInterest + month.emiPrincipal;
  const left = month.income - invested - emis - month.premiums - month.spent;
  return { invested, emis, premiums: month.premiums, spent: month.spent, left };
}

// Less than half a rupee either way reads as nothing left.
const matchedWithin = 0.5;

/** The amount left over and the words after it. */
export function leftOverText(amount: number, format: (n: number) => string): { amount: string; tail: string } {
  if (Math.abs(amount) < matchedWithin) return { amount: format(0), tail: "left over: income and outgoings matched" };
  if (amount > 0) return { amount: format(amount), tail: "left over after spending and investing" };
  return { amount: format(-amount), tail: "more went out than came in this month" };
}
