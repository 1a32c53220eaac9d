// The marginal income-tax rate of a yearly income under the new regime's
// slabs of the year, for owners who have not given their own slab.
import { newestRegimeFy, newRegime, topRate } from "./newRegime";

/** Each slab's bound counts in it: ₹4,00,000 is still taxed at 0 in FY 2025-26. */
export function slabRateEstimate(yearlyIncome: number, fy: number = newestRegimeFy): number {
  for (const [upTo, rate] of newRegime(fy).slabs) if (yearlyIncome <= upTo) return rate;
  return topRate;
}
