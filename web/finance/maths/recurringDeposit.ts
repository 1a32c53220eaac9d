// Recurring deposits: one instalment a month, compounded quarterly.
import { addMonths, daysBetween } from "../../format";
import { wholePeriods } from "./dayCount";
import { storedDate } from "./storedFields";

export type RecurringDeposit = { installment: number; rate: number; start: string; months: number };

/**
 * Value and money paid on a date. Each instalment compounds quarterly over
 * its whole months (a fractional power, so a month earns a third of a
 * quarter) and earns simple interest for the days after them, up to the
 * earlier of the date and the maturity.
 */
export function rdValue(deposit: RecurringDeposit, date: string): { value: number; paid: number } {
  const { installment, rate, start, months } = deposit;
  if (!storedDate(start)) return { value: 0, paid: 0 };
  const maturity = addMonths(start, months);
  const valuedOn = date < maturity ? date : maturity;
  const wholeMonths = wholePeriods(start, valuedOn, 1).k;
  let value = 0;
  let paid = 0;
  for (let i = 0; i < months && addMonths(start, i) <= date; i++) {
    paid += installment;
    const w = Math.max(0, wholeMonths - i);
    const brokenDays = Math.max(0, daysBetween(addMonths(start, i + w), valuedOn));
    value += installment * (1 + rate / 4) ** (w / 3) * (1 + (rate * brokenDays) / 365);
  }
  return { value, paid };
}
