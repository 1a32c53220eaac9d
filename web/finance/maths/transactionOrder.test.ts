import { describe, expect, test } from "vitest";
import { byDateThenId, mergeByDateThenId } from "./transactionOrder";

type Row = { date: string; id: number };
const rows = (...pairs: [string, number][]): Row[] => pairs.map(([date, id]) => ({ date, id }));

describe("merging lists in transaction order", () => {
  test.each([
    { name: "no lists", lists: [] },
    { name: "empty lists among full ones", lists: [[], rows(["2024-01-02", 4]), []] },
    {
      name: "interleaved dates",
      lists: [rows(["2024-01-01", 4], ["2024-03-01", 8]), rows(["2024-02-01", 1], ["2024-04-01", 5]), rows(["2023-12-31", 2])],
    },
    {
      name: "one day's rows spread over every list, negative ids too",
      lists: [rows(["2024-01-01", -4], ["2024-01-01", 4]), rows(["2024-01-01", -3], ["2024-01-01", 1]), rows(["2024-01-01", 2], ["2024-01-02", -8])],
    },
  ])("$name", ({ lists }) => {
    const merged = mergeByDateThenId(lists);
    expect(merged).toEqual(lists.flat().sort(byDateThenId));
    // The rows themselves, not copies: the engine keys its caches on them.
    expect(new Set(merged)).toEqual(new Set(lists.flat()));
  });
});
