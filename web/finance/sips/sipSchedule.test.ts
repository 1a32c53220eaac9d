import { describe, expect, test } from "vitest";
import type { SipPlan } from "./sipPlan";
import { dueSipInstalments, firstSipDate, nextSipInstalment, sipAmountOn, sipDates } from "./sipSchedule";

const plan = (fields: Partial<SipPlan> = {}): SipPlan => ({
  id: 1,
  instrumentId: 1,
  memberId: 1,
  folio: null,
  amount: 5000,
  frequency: "monthly",
  day: 5,
  start: "2024-01-01",
  end: null,
  status: "active",
  generatedThrough: null,
  stepUp: 0,
  ...fields,
});

describe("firstSipDate", () => {
  test.each([
    { why: "the day in the start's month", fields: { start: "2024-01-01", day: 5 }, first: "2024-01-05" },
    { why: "the start itself when it is the day", fields: { start: "2024-01-05", day: 5 }, first: "2024-01-05" },
    { why: "the next month when the day is before the start", fields: { start: "2024-01-20", day: 5 }, first: "2024-02-05" },
    { why: "into the next year", fields: { start: "2024-12-20", day: 5 }, first: "2025-01-05" },
    { why: "day 31 as day 28", fields: { start: "2024-01-10", day: 31 }, first: "2024-01-28" },
    { why: "day 29 as day 28, next month", fields: { start: "2024-02-29", day: 29 }, first: "2024-03-28" },
    { why: "day 0 as day 1", fields: { start: "2024-01-01", day: 0 }, first: "2024-01-01" },
    { why: "a quarterly plan like a monthly one", fields: { start: "2024-01-20", day: 10, frequency: "quarterly" as const }, first: "2024-02-10" },
    { why: "a weekly plan on its start, whatever its day", fields: { start: "2024-01-03", day: 28, frequency: "weekly" as const }, first: "2024-01-03" },
  ])("$why", ({ fields, first }) => {
    expect(firstSipDate(plan(fields))).toBe(first);
  });
});

describe("sipDates", () => {
  test.each([
    {
      why: "monthly dates within the bounds, both included",
      fields: {},
      from: "2024-02-05",
      to: "2024-04-05",
      dates: ["2024-02-05", "2024-03-05", "2024-04-05"],
    },
    { why: "never before the first date", fields: { start: "2024-03-06" }, from: "2024-01-01", to: "2024-05-01", dates: ["2024-04-05"] },
    { why: "never past the plan's end", fields: { end: "2024-03-04" }, from: "2024-01-01", to: "2024-12-31", dates: ["2024-01-05", "2024-02-05"] },
    {
      why: "day 28 stays day 28 through February",
      fields: { day: 30 },
      from: "2024-01-01",
      to: "2024-03-31",
      dates: ["2024-01-28", "2024-02-28", "2024-03-28"],
    },
    {
      why: "quarterly: every third month",
      fields: { frequency: "quarterly" as const },
      from: "2024-01-01",
      to: "2024-12-31",
      dates: ["2024-01-05", "2024-04-05", "2024-07-05", "2024-10-05"],
    },
    {
      why: "weekly: every seven days, across a month end",
      fields: { frequency: "weekly" as const, start: "2024-01-24" },
      from: "2024-01-01",
      to: "2024-02-14",
      dates: ["2024-01-24", "2024-01-31", "2024-02-07", "2024-02-14"],
    },
    { why: "nothing when the bounds are crossed", fields: {}, from: "2024-05-01", to: "2024-04-01", dates: [] },
  ])("$why", ({ fields, from, to, dates }) => {
    expect(sipDates(plan(fields), from, to)).toEqual(dates);
  });

  test("at most 2000 steps", () => {
    expect(sipDates(plan({ frequency: "weekly", start: "1990-01-01" }), "1990-01-01", "2100-01-01")).toHaveLength(2000);
  });
});

describe("sipAmountOn", () => {
  test.each([
    { date: "2024-01-05", amount: 5000 },
    { date: "2024-12-05", amount: 5000 },
    { date: "2025-01-04", amount: 5000 },
    { date: "2025-01-05", amount: 5500 },
    { date: "2025-12-31", amount: 5500 },
    { date: "2026-01-05", amount: 6050 },
    { date: "2023-06-05", amount: 5000 },
  ])("with a 10 % step-up from 5 Jan 2024, $date gives ₹$amount", ({ date, amount }) => {
    expect(sipAmountOn(plan({ stepUp: 0.1 }), date)).toBe(amount);
  });

  test("without a step-up the amount stays, unrounded", () => {
    expect(sipAmountOn(plan({ amount: 999.5 }), "2030-01-05")).toBe(999.5);
  });
});

describe("dueSipInstalments", () => {
  test.each([
    { why: "from the start when never written", fields: {}, upTo: "2024-03-04", dates: ["2024-01-05", "2024-02-05"] },
    { why: "from the day after the last written", fields: { generatedThrough: "2024-02-05" }, upTo: "2024-04-05", dates: ["2024-03-05", "2024-04-05"] },
    { why: "nothing for a paused plan", fields: { status: "paused" as const }, upTo: "2024-04-05", dates: [] },
    { why: "nothing for a stopped plan", fields: { status: "stopped" as const }, upTo: "2024-04-05", dates: [] },
  ])("$why", ({ fields, upTo, dates }) => {
    expect(dueSipInstalments(plan(fields), upTo)).toEqual(dates.map((date) => ({ date, amount: 5000 })));
  });

  test("each instalment carries its stepped-up amount", () => {
    expect(dueSipInstalments(plan({ stepUp: 0.1, generatedThrough: "2024-11-30" }), "2025-01-31")).toEqual([
      { date: "2024-12-05", amount: 5000 },
      { date: "2025-01-05", amount: 5500 },
    ]);
  });
});

describe("nextSipInstalment", () => {
  test.each([
    { why: "the next date after the given one", fields: {}, date: "2024-03-05", next: { date: "2024-04-05", amount: 5000 } },
    { why: "a quarterly date within four months", fields: { frequency: "quarterly" as const }, date: "2024-01-06", next: { date: "2024-04-05", amount: 5000 } },
    { why: "none past the plan's end", fields: { end: "2024-03-31" }, date: "2024-03-05", next: null },
    { why: "none for a paused plan", fields: { status: "paused" as const }, date: "2024-03-05", next: null },
    { why: "a plan starting later, within four months", fields: { start: "2024-07-01" }, date: "2024-03-10", next: { date: "2024-07-05", amount: 5000 } },
    { why: "none beyond four months", fields: { start: "2024-08-01" }, date: "2024-03-10", next: null },
  ])("$why", ({ fields, date, next }) => {
    expect(nextSipInstalment(plan(fields), date)).toEqual(next);
  });
});
