// The words under a year's figures in the growth report's table.
import type { YearGrowthWithLoans } from "../finance";
import { formatMoneyShort, formatDate, MONTH_ABBR } from "../format";
import { HALF_RUPEE } from "./growthReport";

/** "FY 2025-26" and, for the running year, "to 15 Dec". */
export function yearEndNote(row: Pick<YearGrowthWithLoans, "partial" | "b">): string | null {
  if (!row.partial) return null;
  return `to ${Number(row.b.slice(8, 10))} ${MONTH_ABBR[Number(row.b.slice(5, 7)) - 1]}`;
}

/** The second line under "You saved". */
export function savedNote(row: YearGrowthWithLoans): string | null {
  const borrowed = Math.abs(row.borrowed) >= HALF_RUPEE;
  const repaid = Math.abs(row.repaid) >= HALF_RUPEE;
  if (!borrowed && !repaid) {
    return row.withdrawn > 0 ? `${formatMoneyShort(row.added)} in · ${formatMoneyShort(row.withdrawn)} out` : null;
  }
  if (row.saved < 0 && borrowed) return `borrowed ${formatMoneyShort(row.borrowed)}, put ${formatMoneyShort(row.netIn)} into assets`;
  const parts = [`${formatMoneyShort(row.netIn)} put in`];
  if (row.repaid > HALF_RUPEE) parts.push(`${formatMoneyShort(row.repaid)} repaid`);
  if (row.borrowed > HALF_RUPEE) parts.push(`${formatMoneyShort(row.borrowed)} borrowed`);
  return parts.join(" · ");
}

/** "Earned from 31 Mar 2025 to 15 Dec 2025, not annualised". */
export function soFarTooltip(row: Pick<YearGrowthWithLoans, "a" | "b">): string {
  return `Earned from ${formatDate(row.a)} to ${formatDate(row.b)}, not annualised`;
}

/** "The numbers" subtitle: what opening a year shows. */
export function numbersSubtitle(loans: boolean, wholeFamily: boolean): string {
  return `Open a year to see where it came from: asset classes${loans ? ", loans" : ""}${wholeFamily ? ", members and " : ", "}biggest movers`;
}
