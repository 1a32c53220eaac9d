// The EMI schedule table's wording: which year opens, each row's badges and
// a year's summary sums.
import { isPaymentRow, type LoanFyGroup, type ScheduleRow } from "../../finance";
import { formatMoney } from "../../format";

/** The year holding the reference date, else the schedule's last year. */
export function openYear(groups: readonly LoanFyGroup[], fyOfReference: number): number | null {
  if (groups.some((group) => group.fy === fyOfReference)) return fyOfReference;
  return groups.at(-1)?.fy ?? null;
}

const percent = (rate: number) => Number((rate * 100).toFixed(2));

export type RowBadge = { text: string; warning?: boolean };

/** A row's badges; a rate step shows on an EMI row whose rate differs from the row before. */
export function rowBadges(row: ScheduleRow, previous: ScheduleRow | undefined): RowBadge[] {
  const badges: RowBadge[] = [];
  if (row.kind === "prepayment") badges.push({ text: "prepayment" });
  if (row.kind === "payout") badges.push({ text: `payout +${formatMoney(row.drawn ?? 0)}` });
  if (row.kind === "interest") badges.push({ text: "interest only" });
  if (row.kind === "added") badges.push({ text: "interest added to the loan" });
  if (row.kind === "emi" && previous && Math.abs(previous.rate - row.rate) > 1e-9) badges.push({ text: `${percent(previous.rate)}% → ${percent(row.rate)}%` });
  if (row.raised) badges.push({ text: "EMI raised", warning: true });
  return badges;
}

/** What a row paid: the EMI with its GST; nothing for payouts and added interest. */
export function paidOf(row: ScheduleRow): number | null {
  return row.kind === "payout" || row.kind === "added" ? null : row.emi + (row.gst ?? 0);
}

/**
 * A year's sums: how many payments it holds and what they paid and cost in
 * interest, principal over all rows, and its last balance. A payout and
 * interest added to the loan are not payments, so a year holding only a
 * payout counts none.
 */
export function yearSums(rows: readonly ScheduleRow[]): { payments: number; paid: number; interest: number; principal: number; balance: number } {
  const payments = rows.filter(isPaymentRow);
  return {
    payments: payments.length,
    paid: payments.reduce((sum, row) => sum + (paidOf(row) ?? 0), 0),
    interest: payments.reduce((sum, row) => sum + row.interest, 0),
    principal: rows.reduce((sum, row) => sum + row.principal, 0),
    balance: rows.at(-1)?.balance ?? 0,
  };
}
