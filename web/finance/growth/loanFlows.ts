// What the family's loans did over a period, read from what was owed at its
// two ends and the money borrowed within it.
import type { GrowthStats } from "./growthBetween";

export type LoanFlows = { borrowed: number; repaid: number; interestAdded: number };

/**
 * `repaid` is how far what is owed fell beyond what was borrowed, never below
 * 0. A balance that rose by more than the borrowing had interest added to it
 * (an education loan in its study period): that is a cost, `interestAdded`,
 * and not a negative repayment.
 */
export function loanFlows(loans: Pick<GrowthStats, "start" | "end" | "netIn">): LoanFlows {
  const paidDown = loans.start + loans.netIn - loans.end;
  return { borrowed: loans.netIn, repaid: Math.max(0, paidDown), interestAdded: Math.max(0, -paidDown) };
}
