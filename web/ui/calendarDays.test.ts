import { describe, expect, it } from "vitest";
import { calendarStart, monthCells, movedDate, yearChoices } from "./calendarDays";

describe("calendarStart", () => {
  it.each([
    ["the value", "2024-03-05", "2026-06-10", undefined, undefined, "2024-03-05"],
    ["today without a value", "", "2026-06-10", undefined, undefined, "2026-06-10"],
    ["max when it is before today", null, "2026-06-10", undefined, "2025-01-31", "2025-01-31"],
    ["today when max is later", null, "2026-06-10", undefined, "2027-01-31", "2026-06-10"],
    ["min when today is before it", null, "2026-06-10", "2026-07-01", undefined, "2026-07-01"],
  ])("%s", (_, value, today, min, max, expected) => {
    expect(calendarStart(value, today, min, max)).toBe(expected);
  });
});

describe("movedDate", () => {
  it.each([
    ["ArrowLeft", "2024-03-01", "2024-02-29"],
    ["ArrowRight", "2024-12-31", "2025-01-01"],
    ["ArrowUp", "2024-03-05", "2024-02-27"],
    ["ArrowDown", "2024-02-27", "2024-03-05"],
    ["PageUp", "2024-03-31", "2024-02-29"],
    ["PageDown", "2024-01-31", "2024-02-29"],
    ["PageDown", "2024-12-15", "2025-01-15"],
    ["Enter", "2024-01-31", null],
  ])("%s from %s gives %s", (key, from, expected) => {
    expect(movedDate(from, key)).toBe(expected);
  });
});

describe("monthCells", () => {
  it("starts weeks on Monday", () => {
    // 1 Feb 2024 was a Thursday: three blanks, then 29 days.
    const cells = monthCells(2024, 2);
    expect(cells.slice(0, 4)).toEqual([null, null, null, "2024-02-01"]);
    expect(cells.filter(Boolean)).toHaveLength(29);
    expect(cells.at(-1)).toBe("2024-02-29");
  });

  it("has no blanks for a month starting on Monday", () => {
    expect(monthCells(2024, 1)[0]).toBe("2024-01-01");
  });
});

describe("yearChoices", () => {
  it("runs 120 years from ten years ahead downwards", () => {
    const years = yearChoices(2026, 2026);
    expect(years).toHaveLength(120);
    expect(years[0]).toBe(2036);
    expect(years.at(-1)).toBe(1917);
  });

  it("keeps a shown year outside the range selectable", () => {
    expect(yearChoices(2026, 1905).at(-1)).toBe(1905);
  });
});
