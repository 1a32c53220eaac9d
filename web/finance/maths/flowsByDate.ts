import type { CashFlow } from "./xirr";

/**
 * Flows of one date merged into one: the same present value at every rate,
 * and far fewer terms when a family's whole history goes into one return.
 */
export function flowsByDate(lists: Iterable<readonly CashFlow[]>): CashFlow[] {
  const byDate = new Map<string, number>();
  for (const flows of lists) for (const flow of flows) byDate.set(flow.date, (byDate.get(flow.date) ?? 0) + flow.amount);
  return [...byDate].map(([date, amount]) => ({ date, amount }));
}
