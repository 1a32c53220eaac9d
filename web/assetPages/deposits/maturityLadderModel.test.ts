import { describe, expect, it } from "vitest";
import { maturityLadder } from "../../finance";
import { ladderAxisLabels, ladderBarHeights, ladderMonthLabel } from "./maturityLadderModel";

describe("ladderAxisLabels", () => {
  it("labels each January with the year and every third column between with room around it; a first column just before a January stays blank", () => {
    const keys = maturityLadder([], "2026-12-15").months.map((month) => month.key);
    const labels = ladderAxisLabels(keys);
    // Dec '27 (index 12) sits just before a January, Mar '28 (15) too close after one.
    expect(labels).toEqual(["", "Jan '27", "", "", "", "", "Jun", "", "", "Sep", "", "", "", "Jan '28", "", "", "", "", "Jun", "", "", "Sep", "", ""]);
  });

  it("leaves out a third column within three of the last label", () => {
    const labels = ladderAxisLabels(["2026-11", "2026-12", "2027-01", "2027-02", "2027-03", "2027-04"]);
    expect(labels).toEqual(["Nov '26", "", "Jan '27", "", "", ""]);
  });
});

describe("ladderBarHeights", () => {
  it("scales months to the largest at 80 %, keeps small ones at 6 % and empty ones flat", () => {
    expect(ladderBarHeights([{ key: "a", amount: 1000, count: 1 }, { key: "b", amount: 10, count: 1 }, { key: "c", amount: 500, count: 2 }, { key: "d", amount: 0, count: 0 }])).toEqual([80, 6, 40, 0]);
  });
});

describe("ladderMonthLabel", () => {
  it.each([
    [1, "Nov 2027: 1 deposit, ₹5"],
    [2, "Nov 2027: 2 deposits, ₹5"],
    [0, "Nov 2027: none"],
  ])("%i", (count, expected) => {
    expect(ladderMonthLabel("Nov 2027", count, "₹5")).toBe(expected);
  });
});
