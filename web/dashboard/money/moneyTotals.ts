// A span of months summed: what came in, where it went and what was saved.
import type { MoneyTotals, MonthRecord } from "./moneyTypes";

const summed = ["income", "takenOut", "sip", "lump", "emiInterest", "emiPrincipal", "premiums", "loanTaken", "spent", "fromOther", "saved"] as const;

const rateOf = (saved: number, income: number) => (income !== 0 ? saved / income : null);

/** Sums over the months that are not projected; `projected` adds the projected months' income and savings. */
export function moneyTotals(months: readonly MonthRecord[]): MoneyTotals {
  const sums = Object.fromEntries(summed.map((field) => [field, 0])) as Record<(typeof summed)[number], number>;
  let growth = 0;
  for (const month of months) {
    if (month.projected) continue;
    for (const field of summed) sums[field] += month[field];
    growth += month.growth ?? 0;
  }
  const savedFromIncome = sums.saved - sums.fromOther;
  let projected: MoneyTotals["projected"] = null;
  if (months.some((month) => month.projected)) {
    const income = months.reduce((total, month) => total + month.income, 0);
    const saved = months.reduce((total, month) => total + month.saved - month.fromOther, 0);
    projected = { income, saved, rate: rateOf(saved, income) };
  }
  return { ...sums, growth, savedFromIncome, savingsRate: rateOf(savedFromIncome, sums.income), projected };
}
