import { describe, expect, test } from "vitest";
import { labelWidth, plotWidthOf, spacedTicks, stackedRange } from "./axisTicks";

const months = Array.from({ length: 12 }, (_, i) => `2026-${String(i + 1).padStart(2, "0")}`);
const fixed = (width: number) => () => width;

describe("spaced ticks", () => {
  test.each([
    { name: "all, when every label has room", values: months, plotWidth: 600, label: 30, gap: 6, bands: true, keep: "start", ticks: months },
    { name: "every second from the start", values: months, plotWidth: 360, label: 30, gap: 6, bands: true, keep: "start", ticks: months.filter((_, i) => i % 2 === 0) },
    { name: "every third from the end", values: months, plotWidth: 220, label: 40, gap: 10, bands: false, keep: "end", ticks: ["2026-03", "2026-06", "2026-09", "2026-12"] },
    { name: "the kept end alone when nothing else fits", values: months, plotWidth: 20, label: 40, gap: 10, bands: false, keep: "end", ticks: ["2026-12"] },
    { name: "the kept end alone with no room at all", values: months, plotWidth: 0, label: 40, gap: 10, bands: true, keep: "start", ticks: ["2026-01"] },
    { name: "one value", values: ["2026-01"], plotWidth: 10, label: 40, gap: 10, bands: false, keep: "end", ticks: ["2026-01"] },
    { name: "none", values: [], plotWidth: 300, label: 40, gap: 10, bands: false, keep: "end", ticks: [] },
  ] as const)("$name", ({ values, plotWidth, label, gap, bands, keep, ticks }) => {
    expect(spacedTicks(values, fixed(label), { plotWidth, gap, bands, keep })).toEqual(ticks);
  });

  test("no two written labels come closer than the gap, at any width", () => {
    const dates = Array.from({ length: 37 }, (_, i) => `20${String(23 + Math.floor(i / 12))}-${String((i % 12) + 1).padStart(2, "0")}-01`);
    for (let plotWidth = 40; plotWidth <= 1200; plotWidth += 13) {
      const ticks = spacedTicks(dates, fixed(44), { plotWidth, gap: 28, bands: false, keep: "end" });
      const at = (date: string) => (dates.indexOf(date) * plotWidth) / (dates.length - 1);
      for (let i = 1; i < ticks.length; i++) expect(at(ticks[i]) - at(ticks[i - 1])).toBeGreaterThanOrEqual(44 + 28);
      expect(ticks[ticks.length - 1]).toBe(dates[dates.length - 1]);
    }
  });

  test("a label's width grows with its text and size; the plot is the chart less the y axis and margins", () => {
    expect(labelWidth("Jan '24", 11.5)).toBeGreaterThan(labelWidth("Jan", 11.5));
    expect(labelWidth("2024-25", 12)).toBeGreaterThan(labelWidth("2024-25", 11.5));
    expect(plotWidthOf(500, { left: 0, right: 12 })).toBe(500 - 76 - 12);
  });
});

describe("stacked range", () => {
  test.each([
    { name: "positive parts add up above zero", rows: [[3, 4], [10, 1]], range: [11, 0] },
    { name: "negative parts add up below zero", rows: [[5, -2, -3], [1, -1]], range: [5, -5] },
    { name: "a row all below zero", rows: [[-4, -6]], range: [0, -10] },
    { name: "no rows", rows: [], range: [0, 0] },
  ])("$name", ({ rows, range }) => {
    expect(stackedRange(rows)).toEqual(range);
  });
});
