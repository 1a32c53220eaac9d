// The interest a deposit or bond earns within one financial year, before
// tax: what the tax planner lists and what decides whether a bank will
// deduct TDS. A Sovereign Gold Bond's coupon, 2.5 % a year of its issue
// price paid every six months, is interest of the year it is paid in.
import { addDays, addMonths } from "../../format";
import { fdPayouts, type FdTerm, fdTerms, fdValueOn, withPostOfficeDefaults } from "../deposits";
import { bondCoupon, fyEndDate, fyStartDate, isRecord, rdValue, scheduleDates, type StoredData, storedDate, toNumber } from "../maths";

export type InterestAsset = { type: string; data: StoredData };

export function interestIncomeInFy(asset: InterestAsset, fy: number): number {
  return interestByFy(asset)(fy);
}

/**
 * The asset's interest as a function of the financial year, for asking many
 * years of one asset: a deposit's terms are worked out once, since what the
 * yearly interest reads of them (dates, renewals, closing) does not depend on
 * the year asked.
 */
export function interestByFy(asset: InterestAsset): (fy: number) => number {
  switch (asset.type) {
    case "fd":
      return depositInterest(asset.data);
    case "small_saving":
      return depositInterest(withPostOfficeDefaults(asset.data));
    case "rd":
      return (fy) => recurringInterest(asset.data, fy);
    case "bond":
      return (fy) => couponInterest(asset.data, fy);
    case "sgb":
      return (fy) => goldBondInterest(asset.data, fy);
    default:
      return () => 0;
  }
}

function depositInterest(data: StoredData): (fy: number) => number {
  let terms: FdTerm[] | null = null;
  return (fy) => {
    terms ??= fdTerms(data, fyEndDate(fy));
    return depositInterestIn(terms, fy);
  };
}

function depositInterestIn(terms: readonly FdTerm[], fy: number): number {
  const yearStart = fyStartDate(fy);
  const nextStart = fyStartDate(fy + 1);
  let interest = 0;
  for (const term of terms) {
    if (!term.start) continue;
    const ended = term.status === "renewed" || term.status === "closed";
    const end = (ended ? term.endDate : term.maturity) || nextStart;
    const from = term.start > yearStart ? term.start : yearStart;
    const to = end < nextStart ? end : nextStart;
    if (!(from < to)) continue;
    if (term.payout === "payout") {
      for (const payout of fdPayouts(term, to)) {
        if (payout.date >= yearStart && payout.date < nextStart) interest += payout.amount;
      }
    } else {
      interest += fdValueOn(term, to) - fdValueOn(term, from);
    }
  }
  return Math.max(0, interest);
}

function recurringInterest(data: StoredData, fy: number): number {
  const deposit = {
    installment: toNumber(data.installment),
    rate: toNumber(data.rate) / 100,
    start: storedDate(data.start),
    months: toNumber(data.months),
  };
  if (!deposit.start) return 0;
  const atEnd = rdValue(deposit, fyEndDate(fy));
  const before = rdValue(deposit, addDays(fyStartDate(fy), -1));
  return Math.max(0, atEnd.value - before.value - (atEnd.paid - before.paid));
}

function couponInterest(data: StoredData, fy: number): number {
  const issued = storedDate(data.issue_date);
  const coupon = bondCoupon(data);
  if (!issued || !coupon) return 0;
  const maturity = storedDate(data.maturity);
  const yearEnd = fyEndDate(fy);
  const last = maturity && maturity < yearEnd ? maturity : yearEnd;
  const yearStart = fyStartDate(fy);
  const paid = scheduleDates(issued, coupon.frequency, last).filter((date) => date > issued && date >= yearStart);
  return coupon.amount * paid.length;
}

const goldBondHalfYearRate = 0.0125;
/** The bonds run eight years; the last coupon is paid with the redemption. */
const goldBondCoupons = 16;

function goldBondInterest(data: StoredData, fy: number): number {
  const issued = storedDate(data.issue_date);
  if (!issued) return 0;
  // Redeemed early, on a coupon date: that coupon is the last.
  const redeemed = isRecord(data.closed) ? storedDate(data.closed.date) : "";
  const coupon = toNumber(data.grams) * toNumber(data.issue_price) * goldBondHalfYearRate;
  const yearStart = fyStartDate(fy);
  const nextStart = fyStartDate(fy + 1);
  let paid = 0;
  for (let k = 1; k <= goldBondCoupons; k++) {
    const date = addMonths(issued, 6 * k);
    if (redeemed && date > redeemed) break;
    if (date >= yearStart && date < nextStart) paid++;
  }
  return coupon * paid;
}
