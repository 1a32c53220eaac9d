import { describe, expect, test } from "vitest";
import type { SipPlan } from "../../finance";
import { txn as transaction } from "../../finance/portfolio/testing/portfolioData";
import type { Transaction } from "../../data";
import { instalmentRows, monthlyTotal, ordinal, sipPlanToSave, sipSuggestion, type SipForm } from "./sipRows";

const txn = (date: string, rupees: number, extra: Partial<Transaction> = {}): Transaction =>
  transaction(1, 1, date, 10, null, { type: "buy", amount: rupees, ...extra });

const plan = (extra: Partial<SipPlan> = {}): SipPlan => ({
  id: 4,
  instrumentId: 1,
  memberId: 1,
  folio: null,
  amount: 5000,
  frequency: "monthly",
  day: 10,
  start: "2025-01-10",
  end: null,
  status: "active",
  generatedThrough: "2025-03-31",
  stepUp: 0,
  ...extra,
});

describe("instalmentRows", () => {
  const today = "2025-04-20";
  test("each date is met by the plan's row, a purchase within 7 days, or neither", () => {
    const rows = instalmentRows(
      plan(),
      [plan()],
      [
        txn("2025-04-10", 5000, { source: "sip", source_ref: "sip:4:2025-04-10", units: 0 }),
        txn("2025-03-10", 5000, { source: "sip", source_ref: "sip:4:2025-03-10", note: "Not found in CAS (checked)" }),
        txn("2025-02-15", 5100, { source: "cas" }),
        txn("2024-12-20", 4000),
      ],
      today,
    );
    expect(rows.map((row) => [row.date, row.amount, row.status])).toEqual([
      ["2025-04-10", 5000, "expected"],
      ["2025-03-10", 5000, "missed"],
      ["2025-02-15", 5100, "confirmed"],
      ["2025-01-10", 5000, "removed"],
    ]);
  });

  test.each([
    ["5 days later is matched", "2025-02-15", "recorded"],
    ["8 days later is not", "2025-02-18", "removed"],
  ])("a purchase %s", (_, date, status) => {
    const rows = instalmentRows(plan(), [plan()], [txn(date, 5000)], "2025-02-28");
    expect(rows[0].status).toBe(status);
  });

  test("two plans on one fund: each purchase meets one instalment of one plan", () => {
    const first = plan();
    const second = plan({ id: 5, amount: 2000, day: 12, start: "2025-03-12" });
    const txns = [txn("2025-03-10", 5000), txn("2025-04-10", 5000), txn("2025-04-12", 2000)];
    const statuses = (of: SipPlan) => instalmentRows(of, [first, second], txns, today).map((row) => [row.date, row.amount, row.status]);
    expect(statuses(first).slice(0, 2)).toEqual([
      ["2025-04-10", 5000, "recorded"],
      ["2025-03-10", 5000, "recorded"],
    ]);
    expect(statuses(second)).toEqual([
      ["2025-04-12", 2000, "recorded"],
      ["2025-03-12", 2000, "removed"],
    ]);
  });

  test("a bounced instalment and its reversal meet nothing", () => {
    const bounced = [
      txn("2025-02-10", 5000, { source: "cas", note: "SIP Purchase - Instalment 2" }),
      txn("2025-02-12", -5000, { source: "cas", type: "reversal", units: -10, note: "SIP Purchase - Instalment 2 - Reversal" }),
      txn("2025-03-10", 5000, { source: "cas" }),
    ];
    const rows = instalmentRows(plan(), [plan()], bounced, today);
    expect(rows.map((row) => [row.date, row.status])).toEqual([
      ["2025-04-10", "waiting"],
      ["2025-03-10", "confirmed"],
      ["2025-02-10", "removed"],
      ["2025-01-10", "removed"],
    ]);
  });

  test("only the last six, newest first", () => {
    const only = plan({ start: "2024-01-10", generatedThrough: null });
    const rows = instalmentRows(only, [only], [], "2025-01-01");
    expect(rows.map((row) => row.date)).toEqual(["2024-12-10", "2024-11-10", "2024-10-10", "2024-09-10", "2024-08-10", "2024-07-10"]);
    expect(rows.every((row) => row.status === "waiting")).toBe(true);
  });
});

test.each([
  ["weekly", 1000, 1000 * 52 / 12],
  ["quarterly", 3000, 1000],
  ["monthly", 2500, 2500],
] as const)("a %s plan of %d counts %d a month", (frequency, amount, month) => {
  expect(monthlyTotal([plan({ frequency, amount }), plan({ status: "paused" })], "2025-06-01")).toBeCloseTo(month);
});

test.each([
  [1, "1st"], [2, "2nd"], [3, "3rd"], [4, "4th"], [11, "11th"], [12, "12th"], [13, "13th"], [21, "21st"], [22, "22nd"], [23, "23rd"], [28, "28th"],
])("day %d reads %s", (day, text) => {
  expect(ordinal(day)).toBe(text);
});

describe("sipSuggestion", () => {
  const buys = ["2025-01-05", "2025-02-05", "2025-03-05"].map((date) => txn(date, 2000));
  test.each([
    ["69 days after the latest purchase", "2025-05-13", true],
    ["70 days after", "2025-05-14", false],
  ])("%s", (_, today, shown) => {
    expect(sipSuggestion(buys, today) !== null).toBe(shown);
  });
});

describe("sipPlanToSave", () => {
  const form = (extra: Partial<SipForm> = {}): SipForm => ({
    amount: "10,000",
    frequency: "monthly",
    day: "31",
    start: "2025-01-05",
    end: "",
    stepUp: "10",
    folio: " 123/45 ",
    addPast: true,
    ...extra,
  });
  const fresh = { instrumentId: 1, memberId: 1, status: "active" as const, generatedThrough: null };
  const today = "2025-04-20";

  test("a new plan from the past with its past instalments leaves them to the writer", () => {
    expect(sipPlanToSave(form(), fresh, today)).toEqual({
      plan: { ...fresh, amount: 10000, frequency: "monthly", day: 28, start: "2025-01-05", end: null, stepUp: 0.1, folio: "123/45", generatedThrough: null },
    });
  });

  test.each([
    ["past instalments turned off", form({ addPast: false }), fresh, "2025-04-19"],
    ["a new plan from today", form({ start: today }), fresh, "2025-04-19"],
    ["an edited plan keeps its mark", form(), { ...fresh, id: 3, status: "paused" as const, generatedThrough: "2025-03-05" }, "2025-03-05"],
  ])("%s", (_, typed, existing, through) => {
    const saved = sipPlanToSave(typed, existing, today);
    expect("plan" in saved && saved.plan.generatedThrough).toBe(through);
  });

  test.each([
    ["an amount that is empty", form({ amount: "" }), "Enter the SIP amount"],
    ["an amount of zero", form({ amount: "0" }), "Enter the SIP amount"],
    ["a negative amount", form({ amount: "-5" }), "Enter the SIP amount"],
    ["an amount that is not a number", form({ amount: "abc" }), "Enter an amount, like 25,000 or 1.5L"],
    ["an amount past the money bound", form({ amount: "20,000 crore" }), "Enter at most ₹10,000 crore"],
    ["a cleared first instalment", form({ start: "" }), "Enter the first instalment's date"],
    ["a step-up that is not a number", form({ stepUp: "abc" }), "Enter a rate in percent, like 7.1"],
    ["a negative step-up", form({ stepUp: "-10" }), "Enter a rate of 0% or more"],
    ["an end before the start", form({ end: "2024-12-31" }), "On or after the first instalment"],
  ])("%s is refused", (_, typed, error) => {
    expect(sipPlanToSave(typed, fresh, today)).toEqual({ error });
  });

  test.each([
    ["0", 1],
    ["x", 1],
    ["15", 15],
  ])("day %s is saved as %d", (day, saved) => {
    const result = sipPlanToSave(form({ day }), fresh, today);
    expect("plan" in result && result.plan.day).toBe(saved);
  });
});
