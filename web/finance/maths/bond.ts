// Bonds: coupons paid on a schedule from the issue date, or interest
// compounded to maturity for cumulative ones.
import { yearsBetween } from "../../format";
import { growthFactor } from "./compounding";
import { stepMonths } from "./frequency";
import { scheduleDates } from "./scheduleDates";
import { isFilled, type StoredData, storedDate, storedText } from "./storedFields";
import { toNumber } from "./toNumber";
import { type CashFlow, xirr } from "./xirr";

export type BondValue = { value: number; invested: number; coupons: number; xirr: number | null };

/**
 * A bond on a date: a typed market price wins; else face value plus the
 * coupon accrued since the last coupon date (or, for `cumulative`, the face
 * value compounded yearly from issue). Coupons stop at maturity.
 */
export function bondValue(data: StoredData, asOf: string): BondValue {
  const units = toNumber(data.units) || 1;
  const face = toNumber(data.face_value) * units;
  const invested = isFilled(data.invested) ? toNumber(data.invested) : face;
  const couponRate = toNumber(data.coupon) / 100;
  const frequency = storedText(data.coupon_freq) || "yearly";
  const maturity = storedDate(data.maturity);
  const end = maturity && maturity < asOf ? maturity : asOf;
  const market = isFilled(data.market_price) ? toNumber(data.market_price) * units : null;
  const issued = storedDate(data.issue_date);
  if (!issued) return { value: market ?? face, invested, coupons: 0, xirr: null };

  if (frequency === "cumulative") {
    const value = market ?? face * growthFactor(couponRate, issued, end, "yearly");
    const flows = [{ date: issued, amount: -invested }, { date: asOf, amount: value }];
    return { value, invested, coupons: 0, xirr: xirr(flows) };
  }
  const coupon = (face * couponRate * stepMonths(frequency, 12)) / 12;
  const couponDates = scheduleDates(issued, frequency, end).slice(1);
  const accrued = face * couponRate * Math.max(0, yearsBetween(couponDates.at(-1) ?? issued, end));
  const value = market ?? face + accrued;
  const flows: CashFlow[] = [
    { date: issued, amount: -invested },
    ...couponDates.map((date) => ({ date, amount: coupon })),
    { date: asOf, amount: value },
  ];
  return { value, invested, coupons: coupon * couponDates.length, xirr: couponRate === 0 ? null : xirr(flows) };
}
