// Folding long tables by financial year (1 April to 31 March, named by the
// year it starts in).
import { fyOf } from "../finance";

export type FyGroup<T> = { fy: number; rows: T[] };

/** Years in the order their first row appears. */
export function groupByFy<T>(rows: readonly T[], dateOf: (row: T) => string): FyGroup<T>[] {
  const groups = new Map<number, T[]>();
  for (const row of rows) {
    const fy = fyOf(dateOf(row));
    const list = groups.get(fy);
    if (list) list.push(row);
    else groups.set(fy, [row]);
  }
  return [...groups].map(([fy, list]) => ({ fy, rows: list }));
}

/** Only a long table over more than one year folds. */
export function foldsByFy(rowCount: number, yearCount: number, threshold = 12): boolean {
  return rowCount > threshold && yearCount > 1;
}
