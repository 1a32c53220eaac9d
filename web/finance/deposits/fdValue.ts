// The value of one deposit term (a fixed deposit or a post-office deposit
// that behaves like one) before TDS.
import { compoundValue, type DayCount, isDayCount, type StoredData, storedDate, storedText, toNumber } from "../maths";

/** A term in numbers: `rate` as a fraction, dates as ISO text ("" when unset). */
export type DepositTerm = {
  principal: number;
  rate: number;
  start: string;
  maturity: string;
  compounding: string;
  payout: string;
  day_count: DayCount | undefined;
};

/** The deposit's own day count, else the bank's published one (`_day_count`), else none. */
export function fdDayCount(data: StoredData): DayCount | undefined {
  if (isDayCount(data.day_count)) return data.day_count;
  return isDayCount(data._day_count) ? data._day_count : undefined;
}

export function fdFromData(data: StoredData): DepositTerm {
  return {
    principal: toNumber(data.principal),
    rate: toNumber(data.rate) / 100,
    start: storedDate(data.start),
    maturity: storedDate(data.maturity),
    compounding: storedText(data.compounding),
    payout: storedText(data.payout),
    day_count: fdDayCount(data),
  };
}

/**
 * A term's value on a date, interest compounded up to the date or the
 * maturity; a deposit that pays its interest out is worth its principal.
 * Banks that name an actual day count credit whole rupees, so credits are
 * rounded then.
 */
export function fdValue(term: DepositTerm, date: string): number {
  if (term.payout === "payout") return term.principal;
  const end = term.maturity && term.maturity < date ? term.maturity : date;
  const dayCount = term.day_count ?? "periodic";
  return compoundValue(term.principal, term.rate, term.start, end, term.compounding || "quarterly", dayCount, dayCount !== "periodic");
}

export function fdValueOn(data: StoredData, date: string): number {
  return fdValue(fdFromData(data), date);
}
