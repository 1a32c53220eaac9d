// The interest a payout deposit pays out.
import { addMonths } from "../../format";
import { type CashFlow, stepMonths, type StoredData, storedDate, toNumber, yearFraction } from "../maths";
import { fdDayCount } from "./fdValue";

/**
 * Interest paid out up to a date (or the maturity), every step of
 * `payout_freq` from the start. A monthly payout is the quarterly rate
 * discounted by one month (r ÷ 12 ÷ (1 + r ÷ 12) of the principal), as banks
 * pay it, unless the scheme pays plain r ÷ 12 (`simple_payout`). With an
 * actual day count each payout covers the days since the previous one.
 */
export function fdPayouts(data: StoredData, date: string): CashFlow[] {
  const start = storedDate(data.start);
  if (data.payout !== "payout" || !start) return [];
  const step = stepMonths(data.payout_freq, 3);
  const maturity = storedDate(data.maturity);
  const last = maturity && maturity < date ? maturity : date;
  const rate = toNumber(data.rate) / 100;
  const principal = toNumber(data.principal);
  const discountedMonthly = step === 1 && data.simple_payout !== true;
  const fixed = discountedMonthly ? ((rate / 12) * principal) / (1 + rate / 12) : (principal * rate * step) / 12;
  const dayCount = fdDayCount(data);
  const byDays = dayCount !== undefined && dayCount !== "periodic" && !discountedMonthly;

  const payouts: CashFlow[] = [];
  let previous = start;
  for (let i = 1; i <= 1199; i++) {
    const payoutDate = addMonths(start, i * step);
    if (payoutDate > last) break;
    const amount = byDays ? principal * rate * yearFraction(previous, payoutDate, dayCount) : fixed;
    payouts.push({ date: payoutDate, amount });
    previous = payoutDate;
  }
  return payouts;
}
