// What the family's loans did over a period, read from what was owed at its
// two ends and the money borrowed within it.
import type { Track } from "../tracks";
import { growthBetween, type GrowthStats } from "./growthBetween";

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

/**
 * The flows of every loan over the days after `a` up to `b`, each loan read
 * on its own and summed, so one loan's added interest never hides as a
 * smaller repayment of another; with what was owed at both ends.
 */
export function loanFlowsBetween(tracks: readonly Track[], a: string, b: string): LoanFlows & { start: number; end: number } {
  const total = { start: 0, end: 0, borrowed: 0, repaid: 0, interestAdded: 0 };
  for (const track of tracks) {
    const loan = growthBetween([track], a, b);
    const flows = loanFlows(loan);
    total.start += loan.start;
    total.end += loan.end;
    total.borrowed += flows.borrowed;
    total.repaid += flows.repaid;
    total.interestAdded += flows.interestAdded;
  }
  return total;
}
