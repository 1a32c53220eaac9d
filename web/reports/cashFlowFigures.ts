// The cash-flow page's words and totals: the month's badge, the income
// totals, the under-recorded warning and what a month correction saves.
import { incomeAmountOn, incomeDates, type IncomeRecord, type MonthChange } from "../finance";
import { addDays, parseAmount } from "../format";
import { MAX_AMOUNT } from "../ui/valueRules";
import { HALF_RUPEE } from "./growthReport";
import { dayMonth } from "./monthNames";

const monthsPerPayment: Record<string, number> = { monthly: 1, quarterly: 3, "half-yearly": 6 };

/** Each running income's amount today: yearly ones a year, the rest spread per month. One-offs and ended ones count nothing. */
export function incomeTotals(records: readonly IncomeRecord[], today: string): { monthly: number; yearly: number } {
  let monthly = 0;
  let yearly = 0;
  const soon = addDays(today, 31);
  for (const record of records) {
    if (record.frequency === "once" || (record.end && record.end < today) || record.start > soon) continue;
    const amount = incomeAmountOn(record, today);
    if (record.frequency === "yearly") yearly += amount;
    else monthly += amount / (monthsPerPayment[record.frequency] ?? 1);
  }
  return { monthly, yearly: monthly * 12 + yearly };
}

type BadgeFigures = Pick<MonthChange, "change" | "earned" | "fromIncome" | "notFromIncome" | "partial">;

/** The badge of "Why your wealth moved" for a month named `month` ("December"). */
export function wealthBadge(figures: BadgeFigures, month: string): string {
  const soFar = figures.partial ? " so far" : "";
  if (Math.abs(figures.change) < HALF_RUPEE) return `No change in ${month}${soFar}`;
  if (figures.change < 0) return figures.earned < 0 ? `${month}${soFar}: investments fell` : `${month}${soFar}: more taken out than put in`;
  const sources = [
    { name: "investments", amount: figures.earned },
    { name: "income", amount: figures.fromIncome },
    { name: "money that isn't income", amount: figures.notFromIncome },
  ].sort((x, y) => y.amount - x.amount);
  const [largest, second] = sources;
  if (Math.abs(largest.amount - figures.change) <= HALF_RUPEE && Math.abs(second.amount) < HALF_RUPEE) {
    return `All of ${month}'s growth${soFar} is from ${largest.name}`;
  }
  return `${month}${soFar}: mostly from ${largest.name}`;
}

/** Shown when income is recorded but less of it than went into investments. */
export function underRecorded(income: number, invested: number, hasIncome: boolean): boolean {
  return hasIncome && invested - income > HALF_RUPEE;
}

export type CorrectionResult = { amount: number } | { error: string };

export const CORRECTION_REQUIRED = "Enter the amount received this month, like 85,000 or 1.2L.";

/** A month correction: an amount (0 skips the month), or a refusal that leaves the stored month alone. */
export function monthCorrection(text: string): CorrectionResult {
  const amount = parseAmount(text);
  if (amount === null || amount < 0) return { error: CORRECTION_REQUIRED };
  if (amount > MAX_AMOUNT) return { error: "Enter at most ₹10,000 crore" };
  return { amount };
}

/** What the correction field refuses, for the kit's form: null when `monthCorrection` takes the text. */
export function correctionRefusal(text: string): string | null {
  const result = monthCorrection(text);
  return "error" in result ? result.error : null;
}

/** The words under a source's name: "monthly · next 1 Jan · last raise 1 Apr 2025". */
export function sourceTiming(record: IncomeRecord, today: string, frequencyLabel: string, date: (iso: string) => string): string {
  if (record.frequency === "once") return `${frequencyLabel} · on ${date(record.start)}`;
  if (record.end && record.end < today) return `${frequencyLabel} · ended`;
  const horizon = addDays(today, 400);
  const next = incomeDates(record, horizon).find((day) => day >= today);
  const timing = next ? `next ${dayMonth(next)}` : `since ${date(record.start)}`;
  const raise = record.raises.at(-1);
  return `${frequencyLabel} · ${timing}${raise ? ` · last raise ${date(raise.from)}` : ""}`;
}
