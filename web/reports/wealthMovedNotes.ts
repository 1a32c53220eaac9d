// The small words under the lines of "Why your wealth moved".
import type { MonthRecord } from "../dashboard";
import { incomeByMonth, type IncomeRecord, type MonthChange } from "../finance";
import { formatDate, formatSignedMoney } from "../format";
import { HALF_RUPEE } from "./growthReport";
import { shortName, type TrackFigures } from "./yearDetail";

/** "biggest: Parag Parikh Flexi Cap +₹12,400", or null when nothing moved. */
export function earnedNote(mover: TrackFigures | null): string | null {
  return mover ? `biggest: ${shortName(mover.track.label)} ${formatSignedMoney(mover.growth)}` : null;
}

/** Whether an income of the month (YYYY-MM) pays after `asOf`: the month's income is not all in yet. */
export function incomeStillToCome(incomes: readonly IncomeRecord[], month: string, asOf: string): boolean {
  const whole = incomeByMonth([...incomes], [month], `${month}-31`)[month].total;
  const paid = incomeByMonth([...incomes], [month], asOf)[month].total;
  return whole - paid >= HALF_RUPEE;
}

/** What the month's income paid for, or why it can't be told yet. */
export function fromIncomeNote(
  row: Pick<MonthChange, "partial" | "fromIncome">,
  month: MonthRecord | undefined,
  hasIncome: boolean,
  stillToCome: boolean,
): string | null {
  if (!hasIncome) return "add income below to split this";
  if (row.partial && row.fromIncome < HALF_RUPEE && stillToCome) return "this month's income isn't all in yet";
  if (!month) return null;
  const parts = [month.sip >= HALF_RUPEE && "SIPs", month.emiPrincipal >= HALF_RUPEE && "loan principal"].filter(Boolean);
  return parts.length > 0 ? parts.join(" and ") : null;
}

/** The month's largest lump sum, else what money not from income usually is. */
export function notFromIncomeNote(row: Pick<MonthChange, "notFromIncome">, month: MonthRecord | undefined): string {
  const largest = month?.items.filter((item) => item.kind === "lump").sort((x, y) => y.amount - x.amount)[0];
  if (largest && largest.amount >= HALF_RUPEE) return largest.date ? `${largest.label} · ${formatDate(largest.date)}` : largest.label;
  return row.notFromIncome < 0 ? "more taken out than put in" : "bank balances, gifts, sales";
}
