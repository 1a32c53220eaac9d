import { expect, test } from "vitest";
import { maturityLadder } from "./maturityLadder";

test("24 monthly buckets from the as-of month, later ones apart, past ones ignored", () => {
  const ladder = maturityLadder(
    [
      { maturity: "2025-06-15", amount: 100 },
      { maturity: "2025-06-30", amount: "1,000" },
      { maturity: "2025-06-14", amount: 5 },
      { maturity: "2027-05-31", amount: 7 },
      { maturity: "2027-06-01", amount: 9 },
      { maturity: null, amount: 11 },
      { maturity: "", amount: 13 },
    ],
    "2025-06-15",
  );
  expect(ladder.months).toHaveLength(24);
  expect(ladder.months[0]).toEqual({ key: "2025-06", amount: 1100, count: 2 });
  expect(ladder.months[23]).toEqual({ key: "2027-05", amount: 7, count: 1 });
  expect(ladder.later).toEqual({ amount: 9, count: 1 });
  expect(ladder.months.slice(1, 23).every((m) => m.count === 0)).toBe(true);
});

test("a shorter ladder", () => {
  const ladder = maturityLadder([{ maturity: "2025-03-01", amount: 1 }], "2025-01-31", 2);
  expect(ladder.months.map((m) => m.key)).toEqual(["2025-01", "2025-02"]);
  expect(ladder.later).toEqual({ amount: 1, count: 1 });
});
