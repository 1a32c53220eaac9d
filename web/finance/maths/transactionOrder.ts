// The order every computation reads transactions in: by date, then by id
// (the order they were recorded in on one day).
import type { Transaction } from "../../data";

type Ordered = Pick<Transaction, "date" | "id">;

export const byDateThenId = (a: Ordered, b: Ordered) => (a.date < b.date ? -1 : a.date > b.date ? 1 : a.id - b.id);

export function inTransactionOrder(list: readonly Ordered[]): boolean {
  for (let i = 1; i < list.length; i++) if (byDateThenId(list[i - 1], list[i]) > 0) return false;
  return true;
}

/** Lists each in date-then-id order, merged into one list in that order. */
export function mergeByDateThenId<T extends Ordered>(lists: readonly (readonly T[])[]): T[] {
  const merged: T[] = [];
  const next = lists.map(() => 0);
  for (;;) {
    let chosen = -1;
    for (let i = 0; i < lists.length; i++) {
      if (next[i] < lists[i].length && (chosen < 0 || byDateThenId(lists[i][next[i]], lists[chosen][next[chosen]]) < 0)) chosen = i;
    }
    if (chosen < 0) return merged;
    merged.push(lists[chosen][next[chosen]++]);
  }
}
