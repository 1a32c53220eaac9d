import { describe, expect, test } from "vitest";
import { dayAndMonth, formatDate, formatMonth, fyLabel, todayLong } from "./dateDisplay";

describe("formatDate and formatMonth", () => {
  test.each([
    ["2024-01-05", "5 Jan 2024", "Jan 2024"],
    ["2024-12-31", "31 Dec 2024", "Dec 2024"],
    ["2024-03-10", "10 Mar 2024", "Mar 2024"],
    ["2024-07", "1 Jul 2024", "Jul 2024"],
    ["2024-01-05T22:00:00Z", "5 Jan 2024", "Jan 2024"],
    ["", "—", "—"],
    [null, "—", "—"],
    ["soon", "—", "—"],
  ])("%s is %s and %s", (iso, date, month) => {
    expect(formatDate(iso)).toBe(date);
    expect(formatMonth(iso)).toBe(month);
  });
});

test.each([
  [2024, "FY 2024-25"],
  [1999, "FY 1999-00"],
  [2099, "FY 2099-00"],
  [2008, "FY 2008-09"],
])("fyLabel of %i is %s", (year, label) => {
  expect(fyLabel(year)).toBe(label);
});

test("dayAndMonth", () => {
  expect(dayAndMonth("2024-03-09")).toEqual({ day: 9, month: "Mar" });
  expect(dayAndMonth("")).toBeNull();
});

test("todayLong is the en-IN long form with weekday", () => {
  expect(todayLong(new Date(2026, 11, 15, 9, 30))).toBe("Tuesday, 15 December 2026");
  expect(todayLong(new Date(2024, 2, 10))).toBe("Sunday, 10 March 2024");
});
