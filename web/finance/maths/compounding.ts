// Interest credited on a balance over time.
import { addMonths } from "../../format";
import { wholePeriods, yearFraction } from "./dayCount";
import { isFrequency, periodsPerYear } from "./frequency";
import { storedDate } from "./storedFields";

/**
 * The value on `end` of `principal` put in on `start` at yearly `rate`.
 * `compounding` is a frequency or `simple` (anything else counts as
 * quarterly); credit dates are always counted from the start (31 Jan, 29 Feb,
 * 31 Mar…). Under `periodic` each whole period earns rate ÷ periods; under the
 * actual day counts it earns rate × its year fraction. The broken period at
 * the end earns simple interest on the compounded value. With `roundCredits`
 * each credit is rounded to the whole rupee, as banks credit it. Unreadable
 * dates, like an end not after the start, give the principal back.
 */
export function compoundValue(
  principal: number,
  rate: number,
  start: string,
  end: string,
  compounding: string = "quarterly",
  dayCount: string = "periodic",
  roundCredits = false,
): number {
  if (!storedDate(start) || !storedDate(end) || !(end > start)) return principal;
  const credit = (amount: number) => (roundCredits ? Math.sign(amount) * Math.round(Math.abs(amount)) : amount);
  const method = dayCount === "actual_366" ? "actual_366" : "actual_365";
  if (compounding === "simple") return principal + credit(principal * rate * yearFraction(start, end, method));
  const perYear = isFrequency(compounding) ? periodsPerYear[compounding] : periodsPerYear.quarterly;
  const step = 12 / perYear;
  const { k } = wholePeriods(start, end, step);
  let value = principal;
  let previous = start;
  if (dayCount === "periodic") {
    // Equal credits need no dates but the last one's, where the broken period starts.
    for (let i = 1; i <= k; i++) value += credit((value * rate) / perYear);
    if (k > 0) previous = addMonths(start, k * step);
  } else {
    for (let i = 1; i <= k; i++) {
      const creditDate = addMonths(start, i * step);
      value += credit(value * rate * yearFraction(previous, creditDate, method));
      previous = creditDate;
    }
  }
  return value + credit(value * rate * yearFraction(previous, end, method));
}

/** What 1 rupee grows to: `compoundValue` of 1, never rounded. */
export function growthFactor(
  rate: number,
  start: string,
  end: string,
  compounding: string = "quarterly",
  dayCount: string = "periodic",
): number {
  return compoundValue(1, rate, start, end, compounding, dayCount, false);
}
