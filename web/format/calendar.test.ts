import { describe, expect, test } from "vitest";
import {
  addDays,
  addMonths,
  daysBetween,
  isoFromParts,
  localMidnight,
  parseIsoDate,
  toIsoDate,
  validIsoOrNull,
  yearsBetween,
} from "./calendar";

// The config runs these files in two zones; a zone that silently did not
// take would hide every daylight-saving fault below.
test("runs in the zone its project sets", () => {
  const offsets = { "Asia/Kolkata": [-330, -330], "America/New_York": [300, 240] } as Record<string, number[]>;
  const zone = process.env.TZ ?? "";
  expect(Object.keys(offsets)).toContain(zone);
  expect([new Date(2024, 0, 1).getTimezoneOffset(), new Date(2024, 6, 1).getTimezoneOffset()]).toEqual(offsets[zone]);
});

describe("parseIsoDate and toIsoDate", () => {
  test.each([
    ["2024-01-05", "2024-01-05"],
    ["2024-03-10", "2024-03-10"], // New York springs forward that night
    ["2024-11-03", "2024-11-03"], // and falls back this one
    ["2024-01-05T23:59:59Z", "2024-01-05"],
    ["2024-07", "2024-07-01"],
    ["2024", "2024-01-01"],
    ["0099-02-03", "0099-02-03"],
    ["2024-1-5", "2024-01-05"],
    ["2024-02-30", "2024-03-01"],
    ["2024-01-0x", ""],
    ["", ""],
    ["not a date", ""],
  ])("%s reads as local midnight of %s", (iso, back) => {
    const date = parseIsoDate(iso);
    expect(toIsoDate(date)).toBe(back);
    if (back) expect([date.getHours(), date.getMinutes()]).toEqual([0, 0]);
  });
});

test("localMidnight is the parsed date's time, asked once or many times", () => {
  // Clock changes, partial and unreadable texts, days that roll over, years and parts outside the remembered range.
  const texts = ["2024-03-10", "2024-11-03", "2024-07", "not a date", "2024-02-30", "2023-12-31", "2024-01-05T10:00:00", "1899-12-31", "1900-01-01", "2199-12-31", "2200-01-01", "2024-13-01", "2024-00-10", "2024-05-00", "2024-05-32"];
  for (const iso of texts) {
    const time = parseIsoDate(iso).getTime();
    expect([localMidnight(iso), localMidnight(iso)]).toEqual([time, time]);
  }
});

describe("daysBetween and yearsBetween", () => {
  test.each([
    ["2024-03-09", "2024-03-11", 2],
    ["2024-11-02", "2024-11-04", 2],
    ["2024-01-01", "2025-01-01", 366],
    ["2025-01-01", "2024-01-01", -366],
    ["2023-01-01", "2024-01-01", 365],
    ["2024-02-28", "2024-03-01", 2],
  ])("%s to %s is %i days", (from, to, days) => {
    expect(daysBetween(from, to)).toBe(days);
    expect(yearsBetween(from, to)).toBeCloseTo(days / 365, 12);
  });

  test("every day of a year with clock changes counts as one", () => {
    for (let i = 0; i < 366; i++) expect(daysBetween("2024-01-01", addDays("2024-01-01", i))).toBe(i);
  });
});

describe("addMonths", () => {
  test.each([
    ["2024-01-31", 1, "2024-02-29"],
    ["2023-01-31", 1, "2023-02-28"],
    ["2024-03-31", -1, "2024-02-29"],
    ["2024-01-31", 2, "2024-03-31"],
    ["2024-01-31", 3, "2024-04-30"],
    ["2024-11-15", 2, "2025-01-15"],
    ["2024-01-15", -13, "2022-12-15"],
    ["2024-02-29", 12, "2025-02-28"],
    ["1900-01-31", 1, "1900-02-28"],
    ["2000-01-31", 1, "2000-02-29"],
    ["2024-05", 1, "2024-06-01"],
    ["2024-05-10", 0, "2024-05-10"],
    ["", 1, ""],
    ["garbage", 1, ""],
  ])("%s plus %i months is %s", (iso, n, result) => {
    expect(addMonths(iso, n)).toBe(result);
  });
});

describe("addDays", () => {
  test.each([
    ["2024-03-09", 1, "2024-03-10"],
    ["2024-03-10", 1, "2024-03-11"],
    ["2024-11-03", 1, "2024-11-04"],
    ["2024-12-31", 1, "2025-01-01"],
    ["2024-03-01", -1, "2024-02-29"],
    ["2024-01-01", 366, "2025-01-01"],
    ["", 1, ""],
  ])("%s plus %i days is %s", (iso, n, result) => {
    expect(addDays(iso, n)).toBe(result);
  });
});

describe("validIsoOrNull", () => {
  test.each([
    ["2024-02-29", "2024-02-29"],
    ["2023-02-29", null],
    ["2024-13-01", null],
    ["2024-1-5", null],
    ["2024-01-05T10:00", null],
    ["", null],
    [null, null],
    [undefined, null],
  ])("%s gives %s", (text, result) => {
    expect(validIsoOrNull(text)).toBe(result);
  });
});

describe("isoFromParts", () => {
  test.each([
    [2024, 2, 29, "2024-02-29"],
    [2023, 2, 29, null],
    [1900, 1, 1, "1900-01-01"],
    [1899, 12, 31, null],
    [2200, 12, 31, "2200-12-31"],
    [2201, 1, 1, null],
    [2024, 0, 1, null],
    [2024, 13, 1, null],
    [2024, 4, 31, null],
    [2024, 1, 0, null],
    [2024, 1.5, 1, null],
    [NaN, 1, 1, null],
  ])("%s-%s-%s gives %s", (year, month, day, result) => {
    expect(isoFromParts(year, month, day)).toBe(result);
  });
});
