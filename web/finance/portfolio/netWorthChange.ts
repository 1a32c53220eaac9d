// How net worth moved since a stored snapshot about a month ago.
import { addDays, daysBetween } from "../../format";
import type { NetWorthChange, SnapshotRow } from "./portfolioTypes";

/**
 * Against the latest snapshot at least 30 days old, else the oldest one at
 * least 7 days old; null when no snapshot is a week old. The snapshots are
 * one member's (or the family's), oldest first.
 */
export function netWorthChange(snapshots: readonly SnapshotRow[], netWorth: number, date: string): NetWorthChange | null {
  const weekAgo = addDays(date, -7);
  const monthAgo = addDays(date, -30);
  const kept = snapshots.filter((snapshot) => snapshot.date <= weekAgo);
  if (kept.length === 0) return null;
  const base = kept.filter((snapshot) => snapshot.date <= monthAgo).at(-1) ?? kept[0];
  return { delta: netWorth - (base.assets - base.liabilities), since: base.date, days: daysBetween(base.date, date) };
}
