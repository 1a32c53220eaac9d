// The rows a holdings table shows: filtered by status, holder, month and
// search text, then sorted; and the groups it draws them in.
import { addDays } from "../format";

/** What the filters and the sort need of a row. */
export type FilterableRow = {
  name: string;
  memberId: number | null;
  closed: boolean;
  due: string | null;
  value: number;
  search: string;
};

export type AssetStatus = "active" | "soon" | "closed";
export type SortState = { key: string; dir: 1 | -1 };

export type AssetView<Row> = {
  status: AssetStatus;
  /** "" all, "joint", or a member id. */
  holder: string;
  /** "YYYY-MM" or "". */
  month: string;
  q: string;
  columns: readonly { key: string; sort?: (row: Row) => number | string }[];
  sort: SortState;
  asOf: string;
};

/** Due within this many days counts as "Due in 90 days". */
export const soonDays = 90;

export function isDueSoon(row: Pick<FilterableRow, "due">, asOf: string): boolean {
  return row.due !== null && row.due <= addDays(asOf, soonDays);
}

function compare(a: number | string, b: number | string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

export function filterAssetRows<Row extends FilterableRow>(rows: readonly Row[], view: AssetView<Row>): Row[] {
  const status = view.month ? "active" : view.status;
  const query = view.q.trim().toLowerCase();
  const sortKey = view.sort.key;
  const sortOf: (row: Row) => number | string =
    sortKey === "name"
      ? (row) => row.name.toLowerCase()
      : (view.columns.find((column) => column.key === sortKey)?.sort ?? ((row) => row.value));
  const kept = rows.filter(
    (row) =>
      (status === "closed" ? row.closed : !row.closed) &&
      (status !== "soon" || isDueSoon(row, view.asOf)) &&
      (view.holder === "" || (view.holder === "joint" ? row.memberId === null : String(row.memberId) === view.holder)) &&
      (!view.month || (row.due ?? "").startsWith(view.month)) &&
      (!query || `${row.name} ${row.search}`.toLowerCase().includes(query)),
  );
  // Array.prototype.sort is stable, so ties keep the order they came in.
  return kept.sort((a, b) => compare(sortOf(a), sortOf(b)) * view.sort.dir);
}

/** A click on the sorted column flips it; another column starts ascending for name and due, descending otherwise. */
export function nextSort(current: SortState, key: string): SortState {
  if (current.key === key) return { key, dir: current.dir === 1 ? -1 : 1 };
  return { key, dir: key === "name" || key === "due" ? 1 : -1 };
}

export type RowGroup<Row> = { key: string; rows: Row[]; sum: number };

/**
 * Rows grouped by `keyOf`, in key order for years, else by the groups' sums,
 * largest first; rows keep their order inside a group.
 */
export function groupAssetRows<Row extends FilterableRow>(rows: readonly Row[], groupKey: string, keyOf: (row: Row) => string): RowGroup<Row>[] {
  const groups = new Map<string, RowGroup<Row>>();
  for (const row of rows) {
    const key = keyOf(row) || "—";
    const group = groups.get(key) ?? { key, rows: [], sum: 0 };
    group.rows.push(row);
    group.sum += row.value;
    groups.set(key, group);
  }
  const list = [...groups.values()];
  return groupKey === "year" ? list.sort((a, b) => compare(a.key, b.key)) : list.sort((a, b) => b.sum - a.sum);
}
