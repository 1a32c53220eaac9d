// The money that crossed the family's bank account for one holding, and how
// regularly it was put in: the ground for telling SIPs from lump sums.
import { type CashFlow, datedAfterUpTo, inDateOrder, sipAmountOn, type Track } from "../../finance";
import { addMonths } from "../../format";
import { lowerMedianOf, upperMedianOf } from "./medianOf";
import type { MoneySip } from "./moneyTypes";

export type TrackCash = {
  track: Track;
  /** Summed per date, by date, without amounts within half a paisa of zero. */
  flows: readonly CashFlow[];
  plans: MoneySip[];
};

export const monthShift = (month: string, n: number) => addMonths(`${month}-01`, n).slice(0, 7);

const negligible = (item: CashFlow) => Math.abs(item.amount) < 0.005;

/** Whether a date-ordered list has no two items of one date and none negligible. */
function alreadySummed(items: readonly CashFlow[]): boolean {
  for (let i = 0; i < items.length; i++) {
    if (negligible(items[i]) || (i > 0 && items[i - 1].date === items[i].date)) return false;
  }
  return true;
}

/** The amounts of each date summed, in date order, without the negligible ones. */
function summedByDate(items: readonly CashFlow[]): readonly CashFlow[] {
  // A holding's money comes in date order, mostly a date at a time: such a
  // list is its own sum, and a family's tens of thousands of items are not
  // copied for every month's figures.
  if (inDateOrder(items)) {
    if (alreadySummed(items)) return items;
    const sums: CashFlow[] = [];
    for (const item of items) {
      const last = sums[sums.length - 1];
      if (last && last.date === item.date) last.amount += item.amount;
      else sums.push({ date: item.date, amount: 0 + item.amount });
    }
    return sums.filter((item) => !negligible(item));
  }
  const byDate = new Map<string, number>();
  for (const item of items) byDate.set(item.date, (byDate.get(item.date) ?? 0) + item.amount);
  return [...byDate]
    .map(([date, amount]) => ({ date, amount }))
    .filter((item) => !negligible(item))
    .sort((x, y) => (x.date < y.date ? -1 : x.date > y.date ? 1 : 0));
}

export function trackCash(track: Track, sips: readonly MoneySip[]): TrackCash {
  return { track, flows: summedByDate(track.cash ?? track.money), plans: sips.filter((sip) => sip.key === track.key) };
}

/** The flows of the months from `first` to `last` (YYYY-MM): one run of the date-ordered list. */
function monthsAround(flows: readonly CashFlow[], first: string, last: string): readonly CashFlow[] {
  return flows.slice(...datedAfterUpTo(flows, `${first}-00`, `${last}-99`));
}

/** Whether money was put in during the month (YYYY-MM). */
function receivedIn(cash: TrackCash, month: string): boolean {
  return monthsAround(cash.flows, month, month).some((item) => item.amount > 0);
}

// A regular instalment may run up to half as much again as the usual one.
const instalmentSlack = 1.5;

/** Whether money put in on a date was a regular instalment rather than a lump sum. */
export function isRegularInvestment(cash: TrackCash, date: string, amount: number): boolean {
  if (cash.plans.length > 0) {
    return cash.plans.some((sip) => amount <= instalmentSlack * sipAmountOn(sip.plan, date));
  }
  const month = date.slice(0, 7);
  const got = (n: number) => receivedIn(cash, monthShift(month, n));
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
  const got = (n: number) => receivedIn(cash, monthShift(currentMonth, n));
  if (!(got(-1) && (got(0) || got(-2)))) return 0;
  const lastThree = cash.flows.filter((item) => item.amount > 0).slice(-3).map((item) => item.amount);
  return upperMedianOf(lastThree);
}
