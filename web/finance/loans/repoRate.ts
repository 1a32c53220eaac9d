// The Reserve Bank's repo rate, and how far it moved since a floating-rate
// loan's rate was last reset.
import type { StoredData } from "../maths";
import { loanTerms } from "./loanTerms";

export type RepoRate = { date: string; rate: number; source: string };

/** The repo rate (percent) from each date on. */
export const repoRateHistory: readonly RepoRate[] = [
  { date: "2019-10-04", rate: 5.15, source: "" },
  { date: "2020-03-27", rate: 4.4, source: "" },
  { date: "2020-05-22", rate: 4, source: "" },
  { date: "2022-05-04", rate: 4.4, source: "" },
  { date: "2022-06-08", rate: 4.9, source: "" },
  { date: "2022-08-05", rate: 5.4, source: "" },
  { date: "2022-09-30", rate: 5.9, source: "" },
  { date: "2022-12-07", rate: 6.25, source: "" },
  { date: "2023-02-08", rate: 6.5, source: "" },
  { date: "2025-02-07", rate: 6.25, source: "" },
  { date: "2025-04-09", rate: 6, source: "" },
  { date: "2025-06-06", rate: 5.5, source: "" },
  { date: "2025-12-05", rate: 5.25, source: "" },
  { date: "2026-10-07", rate: 5.5, source: "" },
];

/** The rate of the last entry (in series order) dated on or before the date, or null. */
export function rateOnDate(series: readonly { date: string; rate: number }[], date: string): number | null {
  let rate: number | null = null;
  for (const entry of series) if (entry.date <= date) rate = entry.rate;
  return rate;
}

export type RepoChange = { setOn: string; then: number; now: number; change: number; lastMove: string | null };

/**
 * For an open floating-rate loan: the repo rate when the loan's rate was
 * last set (its latest rate change, else its first payout) and on the date.
 * A rise not yet passed on is what the lender may still add.
 */
export function repoChangeSinceReset(
  data: StoredData,
  date: string,
  series: readonly { date: string; rate: number }[] = repoRateHistory,
): RepoChange | null {
  const terms = loanTerms(data);
  if (!terms || !terms.floating || terms.closedOn !== null) return null;
  const setOn = terms.rateChanges.filter((c) => c.from <= date).at(-1)?.from ?? terms.disbursed;
  const then = rateOnDate(series, setOn);
  const now = rateOnDate(series, date);
  if (then === null || now === null) return null;
  const lastMove = series.filter((entry) => entry.date <= date).at(-1)?.date ?? null;
  return { setOn, then, now, change: now - then, lastMove };
}
