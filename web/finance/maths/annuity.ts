// Annuities bought with a lump sum that pay a pension.
import { scheduleDates } from "./scheduleDates";
import { type StoredData, storedDate, storedText } from "./storedFields";
import { toNumber } from "./toNumber";
import { type CashFlow, xirr } from "./xirr";

export type AnnuityStatus = { value: number; invested: number; received: number; xirr: number | null; next: string | null };

/**
 * An annuity on a date: the pensions paid so far from the first payout
 * (`start`, else the purchase date), the purchase price still held while it
 * is refundable and the annuity runs, the return, and the next payout.
 */
export function annuityStatus(data: StoredData, asOf: string): AnnuityStatus {
  const price = toNumber(data.purchase_price);
  const pension = toNumber(data.pension);
  const purchased = storedDate(data.purchase_date);
  const firstPayout = storedDate(data.start) || purchased;
  if (!firstPayout || !purchased) return { value: price, invested: price, received: 0, xirr: null, next: null };

  const frequency = storedText(data.frequency) || "monthly";
  const end = storedDate(data.end);
  const paidDates = scheduleDates(firstPayout, frequency, end && end < asOf ? end : asOf);
  const refundable = data.refund !== "no";
  const ended = end !== "" && end <= asOf;
  const value = refundable && !ended ? price : 0;

  const flows: CashFlow[] = [{ date: purchased, amount: -price }, ...paidDates.map((date) => ({ date, amount: pension }))];
  if (refundable && ended) flows.push({ date: end, amount: price });
  if (value > 0) flows.push({ date: asOf, amount: value });
  const next = scheduleDates(firstPayout, frequency, end || "9999-12-31").find((date) => date >= asOf) ?? null;
  return { value, invested: price, received: paidDates.length * pension, xirr: xirr(flows), next };
}
