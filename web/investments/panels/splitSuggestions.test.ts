import { describe, expect, test } from "vitest";
import type { TransactionRow } from "../../finance";
import { splitExplainers, splitLabel, unrecordedSplits } from "./splitSuggestions";

const buy = (id: number, date: string, units: number, price: number, type = "buy"): TransactionRow => ({ id, date, type, units, amount_minor: units * price * 100, price });
const twoForOne = { date: "2024-06-10", nav: 2 };
const adjusted = [
  { date: "2023-03-03", value: 1005 },
  { date: "2023-09-01", value: 1200 },
  { date: "2024-08-02", value: 1250 },
];
const today = "2025-01-10";

describe("unrecordedSplits", () => {
  test("50 shares bought at 2,000 against a history near 1,000 miss 50 from a 2-for-1 split", () => {
    expect(unrecordedSplits([buy(1, "2023-03-01", 50, 2000)], [twoForOne], adjusted, today)).toEqual([{ date: "2024-06-10", ratio: 2, heldBefore: 50, units: 50 }]);
  });

  test.each([
    ["a purchase entered at the adjusted price", [buy(1, "2023-03-01", 50, 1000)]],
    ["a split already recorded by a bonus within 45 days", [buy(1, "2023-03-01", 50, 2000), buy(2, "2024-07-20", 50, 0, "bonus")]],
    ["nothing held before it", [buy(1, "2024-08-01", 50, 1250)]],
  ])("%s is not suggested", (_, rows) => {
    expect(unrecordedSplits(rows, [twoForOne], adjusted, today)).toEqual([]);
  });

  test("3 held at a ratio of 1.5 add 1", () => {
    const series = [{ date: "2023-03-01", value: 100 }];
    expect(unrecordedSplits([buy(1, "2023-03-01", 3, 150)], [{ date: "2024-01-01", nav: 1.5 }], series, today)[0].units).toBe(1);
  });

  test("a later split is suggested only when every earlier purchase went through it", () => {
    const splits = [
      { date: "2022-01-10", nav: 2 },
      { date: "2023-01-10", nav: 5 },
    ];
    const series = [
      { date: "2021-06-01", value: 100 },
      { date: "2022-06-01", value: 100 },
    ];
    // Bought at 1,000 in 2021 (through both splits) and at 500 in 2022 (through the second only).
    const both = unrecordedSplits([buy(1, "2021-06-01", 10, 1000), buy(2, "2022-06-01", 10, 500)], splits, series, today);
    expect(both.map((s) => [s.date, s.units])).toEqual([
      ["2022-01-10", 10],
      ["2023-01-10", 120],
    ]);
    // The 2022 purchase entered at the adjusted price: the later split no longer explains it.
    const first = unrecordedSplits([buy(1, "2021-06-01", 10, 1000), buy(2, "2022-06-01", 10, 100)], splits, series, today);
    expect(first.map((s) => s.date)).toEqual(["2022-01-10"]);
  });
});

test("a tie between tails goes to the longer one", () => {
  // ln(paid/series) = ln 1: the empty tail and a tail of 2 × 0.5 score alike.
  const splits = [
    { date: "2024-01-01", nav: 2 },
    { date: "2024-02-01", nav: 0.5 },
  ];
  expect(splitExplainers(buy(1, "2023-06-01", 1, 100), splits, [{ date: "2023-06-01", value: 100 }])).toEqual(splits);
});

test("no series price within 10 days explains nothing", () => {
  expect(splitExplainers(buy(1, "2023-06-01", 1, 100), [twoForOne], [{ date: "2023-06-12", value: 50 }])).toBeNull();
});

test.each([
  [2, "1:1 bonus or 2-for-1 split"],
  [1.5, "1:2 bonus or 1.5-for-1 split"],
  [12, "12-for-1 split"],
  [5, "4:1 bonus or 5-for-1 split"],
])("ratio %d reads %s", (ratio, label) => {
  expect(splitLabel(ratio)).toBe(label);
});
