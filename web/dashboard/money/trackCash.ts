// The money that crossed the family's bank account for one holding, and how
// regularly it was put in: the ground for telling SIPs from lump sums.
import { type CashFlow, inDateOrder, sipAmountOn, type Track } from "../../finance";
import { addMonths } from "../../shell/format";
import { lowerMedianOf, upperMedianOf } from "./medianOf";
import type { MoneySip } from "./moneyTypes";

export type TrackCash = {
  track: Track;
  /** Summed per date, by date, without amounts within half a paisa of zero. */
  flows: CashFlow[];
  /** Months (YYYY-MM) in which money was put in. */
  receiptMonths: Set<string>;
  plans: MoneySip[];
};

export const monthShift = (month: string, n: number) => addMonths(`${month}-01`, n).slice(0, 7);

/** The amounts of each date summed, in date order. */
function summedByDate(items: readonly CashFlow[]): CashFlow[] {
  // A holding's money comes in date order: its dates' runs are summed as they come.
  if (inDateOrder(items)) {
    const sums: CashFlow[] = [];
    for (const item of items) {
      const last = sums[sums.length - 1];
      if (last && last.date === item.date) last.amount += item.amount;
      else sums.push({ date: item.date, amount: 0 + item.amount });
    }
    return sums;
  }
  const byDate = new Map<string, number>();
  for (const item of items) byDate.set(item.date, (byDate.get(item.date) ?? 0) + item.amount);
  return [...byDate].map(([date, amount]) => ({ date, amount })).sort((x, y) => (x.date < y.date ? -1 : x.date > y.date ? 1 : 0));
}

export function trackCash(track: Track, sips: readonly MoneySip[]): TrackCash {
  const flows = summedByDate(track.cash ?? track.money).filter((item) => Math.abs(item.amount) >= 0.005);
  const receiptMonths = new Set(flows.filter((item) => item.amount > 0).map((item) => item.date.slice(0, 7)));
  return { track, flows, receiptMonths, plans: sips.filter((sip) => sip.key === track.key) };
}

// A regular instalment may run up to half as much again as the usual one.
const instalmentSlack = 1.5;

/** The first index of the date-ordered flows whose month is not before `month` (or, `after`, is after it). */
function monthBound(flows: readonly CashFlow[], month: string, after: boolean): number {
  let low = 0;
  let high = flows.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    const at = flows[mid].date.slice(0, 7);
    if (after ? at <= month : at < month) low = mid + 1;
    else high = mid;
  }
  return low;
}

/** The flows of the months from `first` to `last` (YYYY-MM): one run of the date-ordered list. */
function monthsAround(flows: readonly CashFlow[], first: string, last: string): readonly CashFlow[] {
  return flows.slice(monthBound(flows, first, false), monthBound(flows, last, true));
}

/** Whether money put in on a date was a regular instalment rather than a lump sum. */
export function isRegularInvestment(cash: TrackCash, date: string, amount: number): boolean {
  if (cash.plans.length > 0) {
    return cash.plans.some((sip) => amount <= instalmentSlack * sipAmountOn(sip.plan, date));
  }
  const month = date.slice(0, 7);
  const got = (n: number) => cash.receiptMonths.has(monthShift(month, n));
  const neighboured = (got(-2) && got(-1)) || (got(-1) && got(1)) || (got(1) && got(2));
  if (!neighboured) return false;
  const nearby = monthsAround(cash.flows, monthShift(month, -2), monthShift(month, 2))
    .filter((item) => item.amount > 0)
    .map((item) => item.amount);
  return amount <= instalmentSlack * lowerMedianOf(nearby);
}

/**
 * The monthly amount a holding without a SIP plan is taken to keep getting:
 * only when it got money last month and also this month or the month before
 * last; the middle one of its last three amounts put in.
 */
export function regularMonthlyAmount(cash: TrackCash, currentMonth: string): number {
  if (cash.plans.length > 0) return 0;
  const got = (n: number) => cash.receiptMonths.has(monthShift(currentMonth, n));
  if (!(got(-1) && (got(0) || got(-2)))) return 0;
  const lastThree = cash.flows.filter((item) => item.amount > 0).slice(-3).map((item) => item.amount);
  return upperMedianOf(lastThree);
}
