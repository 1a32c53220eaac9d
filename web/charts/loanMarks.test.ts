import { describe, expect, it } from "vitest";
import { loanMarks } from "./loanMarks";
import { steppedTrack } from "./trackFixture";

const points = [
  { date: "2023-01-31", net: 2_000_000 },
  { date: "2023-02-28", net: 1_500_000 },
  { date: "2023-03-31", net: 1_600_000 },
  { date: "2023-04-30", net: 1_700_000 },
];

const loan = (label: string, money: Array<[string, number]>) => steppedTrack(label, [], money, true);

describe("loanMarks", () => {
  it("marks each loan at the first point on or after its first new money, by date", () => {
    const marks = loanMarks(
      [
        loan("Car loan", [["2023-03-05", 600_000]]),
        loan("Home loan", [
          ["2023-02-10", 4_000_000],
          ["2023-03-10", 1_000_000],
        ]),
      ],
      points,
      "2023-01-31",
      "2023-04-30",
    );
    expect(marks).toEqual([
      { date: "2023-02-28", label: "Home loan ₹50.0\u00a0L" },
      { date: "2023-03-31", label: "Car loan ₹6.00\u00a0L" },
    ]);
  });

  it.each([
    ["a loan disbursed before the chart starts", [["2022-06-01", 4_000_000]]],
    ["money after asOf", [["2023-05-02", 4_000_000]]],
    ["money on the first day itself", [["2023-01-31", 4_000_000]]],
    ["a loan under 3 % of the largest net worth", [["2023-02-10", 59_999]]],
  ] as Array<[string, Array<[string, number]>]>)("leaves out %s", (_, money) => {
    expect(loanMarks([loan("Loan", money)], points, "2023-01-31", "2023-04-30")).toEqual([]);
  });

  it("keeps a loan of exactly 3 % of the largest net worth", () => {
    expect(loanMarks([loan("Loan", [["2023-02-10", 60_000]])], points, "2023-01-31", "2023-04-30")).toHaveLength(1);
  });

  it("measures against at least 1 rupee when the net worth is negative", () => {
    const underwater = points.map((point) => ({ ...point, net: -500_000 }));
    expect(loanMarks([loan("Loan", [["2023-02-10", 1]])], underwater, "2023-01-31", "2023-04-30")).toHaveLength(1);
  });
});
