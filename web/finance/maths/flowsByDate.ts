import type { CashFlow } from "./xirr";

/**
 * Flows of one date merged into one: the same present value at every rate,
 * and far fewer terms when a family's whole history goes into one return.
 * Dates keep the order they first come in.
 */
export function flowsByDate(lists: Iterable<readonly CashFlow[]>): CashFlow[] {
  // One lookup per flow, into the merged list itself: a family's tens of
  // thousands of flows made a second lookup and a copy of every date cost more.
  const at = new Map<string, number>();
  const merged: CashFlow[] = [];
  for (const flows of lists) {
    for (const { date, amount } of flows) {
      const index = at.get(date);
      if (index === undefined) {
        at.set(date, merged.length);
        // 0 + amount, as summing from nothing gives: -0 becomes 0.
        merged.push({ date, amount: 0 + amount });
      } else {
        merged[index].amount += amount;
      }
    }
  }
  return merged;
}
