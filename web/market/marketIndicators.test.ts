import { describe, expect, test } from "vitest";
import {
  changeRatio,
  indicatorBaseDates,
  indicatorRow,
  indicatorRows,
  marketIndicators,
  monthEndDate,
  parseMarketIndicators,
} from "./marketIndicators";

describe("indicatorBaseDates", () => {
  test.each([
    { today: "2025-01-15", month: "2024-12-31", year: "2024-12-31" },
    { today: "2025-01-01", month: "2024-12-31", year: "2024-12-31" },
    { today: "2025-03-15", month: "2025-02-28", year: "2024-12-31" },
    { today: "2024-03-15", month: "2024-02-29", year: "2023-12-31" },
    { today: "2100-03-01", month: "2100-02-28", year: "2099-12-31" },
    { today: "2024-05-31", month: "2024-04-30", year: "2023-12-31" },
    { today: "2024-12-31", month: "2024-11-30", year: "2023-12-31" },
  ])("on $today the month base is $month and the year base $year", ({ today, month, year }) => {
    expect(indicatorBaseDates(today)).toEqual({ month, year });
  });
});

test.each([
  { year: 2024, month: 2, end: "2024-02-29" },
  { year: 2023, month: 2, end: "2023-02-28" },
  { year: 2000, month: 2, end: "2000-02-29" },
  { year: 2024, month: 12, end: "2024-12-31" },
  { year: 2024, month: 4, end: "2024-04-30" },
])("monthEndDate($year, $month) is $end", ({ year, month, end }) => {
  expect(monthEndDate(year, month)).toBe(end);
});

test.each([
  { value: 110, base: 100, ratio: 0.1 },
  { value: 90, base: 100, ratio: -0.1 },
  { value: 100, base: 0, ratio: null },
  { value: 100, base: -5, ratio: null },
  { value: 100, base: null, ratio: null },
  { value: 100, base: undefined, ratio: null },
])("changeRatio($value, $base) is $ratio", ({ value, base, ratio }) => {
  const answer = changeRatio(value, base);
  if (ratio === null) expect(answer).toBeNull();
  else expect(answer).toBeCloseTo(ratio, 12);
});

describe("indicatorRow", () => {
  const nifty = marketIndicators[0];
  const empty = { indicator: nifty, level: null, date: null, day: null, dayPct: null, mtdPct: null, ytdPct: null };

  test("a quote with every base gives every value", () => {
    const row = indicatorRow(nifty, { price: 22000, prev: 21780, date: "2024-03-15" }, { month: 22000 / 1.1, year: 20000 });
    expect(row).toMatchObject({ indicator: nifty, level: 22000, date: "2024-03-15", day: 220 });
    expect(row.dayPct).toBeCloseTo(220 / 21780, 12);
    expect(row.mtdPct).toBeCloseTo(0.1, 12);
    expect(row.ytdPct).toBeCloseTo(0.1, 12);
  });

  test.each([
    { why: "no quote", quote: undefined },
    { why: "a price of 0", quote: { price: 0, prev: 10, date: "2024-03-15" } },
    { why: "a negative price", quote: { price: -1, prev: 10, date: "2024-03-15" } },
  ])("$why gives every value null", ({ quote }) => {
    expect(indicatorRow(nifty, quote, { month: 1, year: 1 })).toEqual(empty);
  });

  test("a missing previous close and bases leave only the level and date", () => {
    expect(indicatorRow(nifty, { price: 5, prev: null, date: "2024-03-15" }, { month: null, year: 0 })).toEqual({
      ...empty,
      level: 5,
      date: "2024-03-15",
    });
    expect(indicatorRow(nifty, { price: 5, prev: 0, date: null }, undefined)).toEqual({ ...empty, level: 5 });
  });
});

test("indicatorRows gives one row per indicator in order, empty without stored indicators", () => {
  const rows = indicatorRows({
    fetchedAt: "2024-03-15T09:30:00.000Z",
    quotes: { "USDINR=X": { price: 83, prev: 82, date: "2024-03-15" } },
    baseMonth: "2024-03",
    bases: {},
  });
  expect(rows.map((row) => row.indicator.symbol)).toEqual(["^NSEI", "^BSESN", "^GSPC", "^IXIC", "USDINR=X"]);
  expect(rows.map((row) => row.level)).toEqual([null, null, null, null, 83]);
  expect(indicatorRows(null).every((row) => row.level === null)).toBe(true);
});

test.each([
  { text: '{"fetchedAt":"x","quotes":{},"baseMonth":"2024-03","bases":{}}', parsed: true },
  { text: '{"quotes":{"^NSEI":{"price":1,"prev":null,"date":null}}}', parsed: true },
  { text: '{"bases":{}}', parsed: false },
  { text: '{"quotes":null}', parsed: false },
  { text: '{"quotes":5}', parsed: false },
  { text: "[1]", parsed: false },
  { text: "not json", parsed: false },
  { text: "", parsed: false },
  { text: null, parsed: false },
])("parseMarketIndicators($text) parses: $parsed", ({ text, parsed }) => {
  const stored = parseMarketIndicators(text);
  if (parsed) expect(stored).toEqual(JSON.parse(text as string));
  else expect(stored).toBeNull();
});
