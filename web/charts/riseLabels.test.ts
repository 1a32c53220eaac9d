import { describe, expect, test } from "vitest";
import { labelWidth, riseLabelFit, showsRise } from "./riseLabels";

const years = ["₹45.2 L", "₹8.10 L", "−₹3.25 L", "₹1.02 Cr"];

describe("the years' rises above the saved-versus-earned bars", () => {
  test.each([
    { case: "wide bars keep the full size", barWidth: 44, fit: { fontSize: 11.5, every: 1 } },
    { case: "a little narrower: smaller type, every year", barWidth: 40, fit: { fontSize: 10.5, every: 1 } },
    { case: "narrower still: the smallest type, every year", barWidth: 36, fit: { fontSize: 9.5, every: 1 } },
    { case: "too narrow for any size: every other year", barWidth: 20, fit: { fontSize: 9.5, every: 2 } },
    { case: "very crowded: every third year", barWidth: 12, fit: { fontSize: 9.5, every: 3 } },
  ])("$case", ({ barWidth, fit }) => {
    expect(riseLabelFit(barWidth, years)).toEqual(fit);
  });

  test("every figure fits its slot at the size chosen", () => {
    for (const barWidth of [12, 20, 34, 36, 40, 44]) {
      const { fontSize, every } = riseLabelFit(barWidth, years);
      const widest = Math.max(...years.map((text) => labelWidth(text, fontSize)));
      expect(widest + 4).toBeLessThanOrEqual((every * barWidth) / 0.8);
    }
  });

  test.each([
    { every: 1, shown: [true, true, true, true, true] },
    { every: 2, shown: [true, false, true, false, true] },
    { every: 3, shown: [false, true, false, false, true] },
  ])("every $every: the latest year always shows", ({ every, shown }) => {
    expect(shown.map((_, index) => showsRise(index, shown.length, every))).toEqual(shown);
  });
});
