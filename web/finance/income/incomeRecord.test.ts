import { describe, expect, test } from "vitest";
import { incomeAmountOn, incomeByMonth, incomeDates, incomeForMonth, incomeFromRow, incomeMeta, type IncomeRow } from "./incomeRecord";

const row = (over: Partial<IncomeRow>): IncomeRow => ({
  id: 1,
  member_id: 2,
  kind: "salary",
  name: "Salary",
  amount: 100_000,
  frequency: "monthly",
  start: "2024-04-01",
  end_date: null,
  data: "{}",
  ...over,
});

describe("incomeFromRow", () => {
  test("reads raises with a date, overrides when an object, and keeps the whole data", () => {
    const record = incomeFromRow(
      row({
        amount: "1,00,000",
        frequency: "",
        end_date: "",
        data: JSON.stringify({ raises: [{ from: "2025-04-01", amount: "110000" }, { amount: 5 }, "x"], overrides: { "2024-06": 0 }, note: "n" }),
      }),
    );
    expect(record).toMatchObject({ amount: 100_000, frequency: "monthly", end: null, memberId: 2 });
    expect(record.raises).toEqual([{ from: "2025-04-01", amount: 110_000 }]);
    expect(record.overrides).toEqual({ "2024-06": 0 });
    expect(incomeMeta(record).note).toBe("n");
  });

  test.each([["not json"], ["[1]"], [null]])("data %j reads as empty", (data) => {
    const record = incomeFromRow(row({ data, amount: "abc" }));
    expect(record).toMatchObject({ amount: 0, raises: [], overrides: {}, meta: {} });
  });

  test("an already parsed data object is taken as it is", () => {
    expect(incomeFromRow(row({ data: { overrides: [] } })).overrides).toEqual({});
    expect(incomeMeta(null)).toEqual({});
  });
});

describe("amounts and dates", () => {
  const salary = incomeFromRow(row({ data: JSON.stringify({ raises: [{ from: "2025-04-01", amount: 110_000 }] }) }));

  test.each([
    ["2025-03", 100_000],
    ["2025-04", 110_000],
    ["2024-03", 0],
  ])("a monthly salary with a raise from April 2025: %s is %d", (month, amount) => {
    expect(incomeForMonth(salary, month, "2026-01-01")).toBe(amount);
  });

  test("the later of two raises on one date wins; a raise before the last one taken does not", () => {
    const record = { amount: 1, raises: [{ from: "2025-01-01", amount: 3 }, { from: "2024-01-01", amount: 2 }, { from: "2025-01-01", amount: 4 }] };
    expect(incomeAmountOn(record, "2025-06-01")).toBe(4);
    expect(incomeAmountOn(record, "2024-06-01")).toBe(2);
    expect(incomeAmountOn(record, "2023-06-01")).toBe(1);
  });

  test.each([
    ["quarterly from 2025-01-15", { start: "2025-01-15", frequency: "quarterly", end: null }, "2025-08-01", ["2025-01-15", "2025-04-15", "2025-07-15"]],
    ["one-off", { start: "2025-01-15", frequency: "once", end: null }, "2026-01-01", ["2025-01-15"]],
    ["one-off after until", { start: "2025-01-15", frequency: "once", end: null }, "2025-01-01", []],
    ["ended before its start", { start: "2025-01-15", frequency: "monthly", end: "2024-12-31" }, "2026-01-01", []],
    ["end before until", { start: "2025-01-31", frequency: "monthly", end: "2025-03-30" }, "2026-01-01", ["2025-01-31", "2025-02-28"]],
    ["unknown frequency steps yearly", { start: "2024-02-29", frequency: "fortnightly", end: null }, "2026-03-01", ["2024-02-29", "2025-02-28", "2026-02-28"]],
  ])("incomeDates %s", (_, record, until, dates) => expect(incomeDates(record, until)).toEqual(dates));

  test("a quarterly income pays in January and April, not February", () => {
    const record = incomeFromRow(row({ frequency: "quarterly", start: "2025-01-15", amount: 30_000 }));
    expect(["2025-01", "2025-02", "2025-04"].map((m) => incomeForMonth(record, m, "2025-12-31"))).toEqual([30_000, 0, 30_000]);
  });

  test("until cuts a month short", () => {
    const record = incomeFromRow(row({ start: "2025-01-20" }));
    expect(incomeForMonth(record, "2025-02", "2025-02-19")).toBe(0);
    expect(incomeForMonth(record, "2025-02", "2025-02-20")).toBe(100_000);
  });
});

describe("incomeByMonth", () => {
  test("an override of 0 is a corrected item of 0; an item that earns 0 is left out", () => {
    const salary = incomeFromRow(row({ data: JSON.stringify({ overrides: { "2024-05": 0, "2024-06": 55_000 } }) }));
    const bonus = incomeFromRow(row({ id: 2, kind: "bonus", name: "Bonus", frequency: "yearly", start: "2024-06-10", amount: 20_000 }));
    const months = incomeByMonth([salary, bonus], ["2024-04", "2024-05", "2024-06"], "2025-01-01");
    expect(months["2024-04"]).toEqual({ total: 100_000, items: [expect.objectContaining({ id: 1, amount: 100_000, corrected: false })] });
    expect(months["2024-05"]).toEqual({ total: 0, items: [expect.objectContaining({ id: 1, amount: 0, corrected: true })] });
    expect(months["2024-06"].total).toBe(75_000);
    expect(months["2024-06"].items.map((i) => [i.name, i.amount, i.corrected])).toEqual([
      ["Salary", 55_000, true],
      ["Bonus", 20_000, false],
    ]);
  });
});
