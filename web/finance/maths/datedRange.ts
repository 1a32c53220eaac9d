// The items of a dated list that fall in a period, without reading the whole
// list: growth and money figures ask this of every holding's money for every
// month and year of a chart.

type Dated = { readonly date: string };

/** The first index whose date is later than `date` (the list's length when none is). */
function firstAfter(sorted: readonly Dated[], date: string): number {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (sorted[mid].date <= date) low = mid + 1;
    else high = mid;
  }
  return low;
}

/**
 * The index range [from, to) of the items dated after `a` up to and
 * including `b`, in a list kept in date order: the same items, in the same
 * order, as reading the whole list for `a < date <= b`.
 */
export function datedAfterUpTo(sorted: readonly Dated[], a: string, b: string): [number, number] {
  const from = firstAfter(sorted, a);
  return [from, Math.max(from, firstAfter(sorted, b))];
}

// Whether a list is in date order, asked once per list. A list is never
// changed once built; its length is checked all the same.
const orderChecked = new WeakMap<readonly Dated[], { length: number; ordered: boolean }>();

export function inDateOrder(list: readonly Dated[]): boolean {
  const known = orderChecked.get(list);
  if (known && known.length === list.length) return known.ordered;
  let ordered = true;
  for (let i = 1; i < list.length && ordered; i++) ordered = list[i - 1].date <= list[i].date;
  orderChecked.set(list, { length: list.length, ordered });
  return ordered;
}
