// The notes under a loan's figures: a repo move not yet passed on, and a
// typed outstanding that the schedule does not bear out.
import type { RepoChange } from "../../finance";
import { formatMoney, formatMonth } from "../../format";

/** A repo move of at least a quarter point since the loan's rate was last set, or null. */
export function repoNote(change: RepoChange | null, benchmark: unknown): string | null {
  if (!change || Math.abs(change.change) < 0.25 - 1e-9) return null;
  const points = Math.abs(change.change).toFixed(2);
  const direction = change.change < 0 ? "lower" : "higher";
  const follow =
    benchmark === "mclr" || benchmark === "other"
      ? " MCLR and other benchmarks follow more slowly."
      : " A repo-linked rate resets at least once in three months: record the new rate if the bank has changed it.";
  return `RBI's repo rate is ${change.now}% now, ${points} points ${direction} than when this loan's rate was last set (${formatMonth(change.setOn)}).${follow}`;
}

export type OutstandingNote = { text: string; action: "prepayment" | "rate" };

/** A typed outstanding more than the larger of ₹1,000 and 1 % away from the schedule's own figure. */
export function outstandingNote(typed: number | null, schedule: number): OutstandingNote | null {
  if (typed === null || Math.abs(typed - schedule) <= Math.max(1000, Math.abs(schedule) * 0.01)) return null;
  const lower = typed < schedule;
  return {
    text: `You entered ${formatMoney(typed)} as owed today; the schedule works out to ${formatMoney(schedule)}. ${lower ? "A prepayment may be missing." : "A rate rise may be missing."}`,
    action: lower ? "prepayment" : "rate",
  };
}
