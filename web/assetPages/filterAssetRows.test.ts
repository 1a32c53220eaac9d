import { describe, expect, it } from "vitest";
import { type AssetView, type FilterableRow, filterAssetRows, groupAssetRows, nextSort } from "./filterAssetRows";

type Row = FilterableRow & { cost: number };
const row = (name: string, extra: Partial<Row> = {}): Row => ({ name, memberId: 1, closed: false, due: null, value: 0, search: "", cost: 0, ...extra });

const rows: Row[] = [
  row("Bravo", { value: 300, due: "2026-07-01", memberId: 2, cost: 1 }),
  row("alpha", { value: 100, due: "2026-08-30", search: "HDFC" }),
  row("Charlie", { value: 200, due: "2026-09-01", memberId: null }),
  row("Delta", { value: 300, closed: true, due: "2026-06-10" }),
  row("Echo", { value: 300, due: null }),
];

const view = (extra: Partial<AssetView<Row>> = {}): AssetView<Row> => ({
  status: "active",
  holder: "",
  month: "",
  q: "",
  columns: [{ key: "cost", sort: (r) => r.cost }],
  sort: { key: "value", dir: -1 },
  asOf: "2026-06-01",
  ...extra,
});
const names = (list: Row[]) => list.map((r) => r.name);

describe("filterAssetRows", () => {
  it.each([
    [{}, ["Bravo", "Echo", "Charlie", "alpha"]],
    [{ status: "closed" as const }, ["Delta"]],
    [{ status: "soon" as const }, ["Bravo", "alpha"]],
    [{ status: "closed" as const, month: "2026-07" }, ["Bravo"]],
    [{ holder: "joint" }, ["Charlie"]],
    [{ holder: "2" }, ["Bravo"]],
    [{ q: "  hdfc " }, ["alpha"]],
    [{ q: "CHAR" }, ["Charlie"]],
    [{ sort: { key: "name", dir: 1 as const } }, ["alpha", "Bravo", "Charlie", "Echo"]],
    [{ sort: { key: "cost", dir: -1 as const } }, ["Bravo", "alpha", "Charlie", "Echo"]],
    [{ sort: { key: "unknown", dir: 1 as const } }, ["alpha", "Charlie", "Bravo", "Echo"]],
  ])("%o keeps %o", (extra, expected) => {
    expect(names(filterAssetRows(rows, view(extra)))).toEqual(expected);
  });

  it("keeps ties in their order in both directions", () => {
    const tied = [row("b", { value: 1 }), row("a", { value: 1 }), row("c", { value: 1 })];
    expect(names(filterAssetRows(tied, view()))).toEqual(["b", "a", "c"]);
    expect(names(filterAssetRows(tied, view({ sort: { key: "value", dir: 1 } })))).toEqual(["b", "a", "c"]);
  });
});

describe("nextSort", () => {
  it.each([
    [{ key: "value", dir: -1 as const }, "value", { key: "value", dir: 1 }],
    [{ key: "value", dir: 1 as const }, "value", { key: "value", dir: -1 }],
    [{ key: "value", dir: -1 as const }, "name", { key: "name", dir: 1 }],
    [{ key: "value", dir: -1 as const }, "due", { key: "due", dir: 1 }],
    [{ key: "name", dir: 1 as const }, "cost", { key: "cost", dir: -1 }],
  ])("from %o a click on %s", (current, key, expected) => {
    expect(nextSort(current, key)).toEqual(expected);
  });
});

describe("groupAssetRows", () => {
  it("orders groups by their sums, largest first, and names an empty key with a dash", () => {
    const groups = groupAssetRows(rows, "holder", (r) => (r.memberId === null ? "" : `m${r.memberId}`));
    expect(groups.map((g) => [g.key, g.sum, g.rows.length])).toEqual([
      ["m1", 700, 3],
      ["m2", 300, 1],
      ["—", 200, 1],
    ]);
  });

  it("orders years by their keys", () => {
    const groups = groupAssetRows(rows, "year", (r) => (r.due ?? "").slice(0, 4) || "");
    expect(groups.map((g) => g.key)).toEqual(["2026", "—"]);
  });
});
