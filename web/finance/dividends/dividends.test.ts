import { describe, expect, test } from "vitest";
import { dividendsByFy, dividendsTotal } from "./dividends";
import { editedForNote, editedUnits, missingDividends, reconcileDividends, splitsRecorded, unitsBefore, type DividendRow } from "./dividendReconcile";
import { avgCostBefore, costPerUnit, dividendYieldOnCost, trailingYieldOnCost } from "./yieldOnCost";

let nextId = 1;
const txn = (date: string, type: string, units: number, rupees: number, extra: Partial<DividendRow> = {}): DividendRow => ({
  id: nextId++,
  date,
  type,
  units,
  amount_minor: Math.round(rupees * 100),
  ...extra,
});
const buy = (date: string, units: number, rupees: number) => txn(date, "buy", units, rupees);
const dividend = (date: string, received: number, extra: Partial<DividendRow> = {}) => txn(date, "dividend", 0, -received, extra);
const synced = (date: string, received: number, note: string | null, price: number | null) =>
  dividend(date, received, { source: "yahoo-dividend", note, price });

describe("totals", () => {
  const rows = [
    buy("2023-01-01", 10, 1000),
    dividend("2024-03-31", 50),
    dividend("2024-04-01", 20),
    dividend("2024-09-01", 30),
    txn("2024-10-01", "dividend_reinvest", 1, 100),
    txn("2024-11-01", "dividend", 0, 5),
  ];

  test("only cash dividends count", () => expect(dividendsTotal(rows)).toBe(100));

  test("by financial year, newest first", () => {
    expect(dividendsByFy(rows)).toEqual([
      { fy: 2024, amount: 50, count: 2 },
      { fy: 2023, amount: 50, count: 1 },
    ]);
  });
});

test("unitsBefore counts rows strictly before the date and drops dust", () => {
  const rows = [buy("2024-01-01", 10, 1000), txn("2024-02-01", "sell", -9.9999999, -900), buy("2024-03-01", 5, 500)];
  expect(unitsBefore(rows, "2024-01-01")).toBe(0);
  expect(unitsBefore(rows, "2024-02-02")).toBe(0);
  expect(unitsBefore(rows, "2024-03-02")).toBeCloseTo(5.0000001);
});

test.each([
  [100, "Edited for 100 units"],
  [12.5, "Edited for 12.5 units"],
  [1 / 3, "Edited for 0.333333 units"],
])("editedForNote(%d)", (units, note) => {
  expect(editedForNote(units)).toBe(note);
  expect(editedUnits(note)).toBeCloseTo(units, 6);
});

test.each(["Before TDS", "Edited for units", "edited for 100 units", "Edited for 100 units!", null])("%j has no edited units", (note) => {
  expect(editedUnits(note)).toBeNull();
});

describe("missingDividends", () => {
  const holding = [buy("2024-01-01", 100, 10_000)];

  test.each([
    ["recorded 10 days before the ex-date does not match", "2024-05-22", 1],
    ["recorded 7 days before matches", "2024-05-25", 0],
    ["recorded 40 days after matches", "2024-07-11", 0],
    ["recorded 46 days after does not", "2024-07-17", 1],
  ])("%s", (_, recorded, missing) => {
    const found = missingDividends([...holding, dividend(recorded, 500)], [{ date: "2024-06-01", nav: 5 }], [], "2025-01-01");
    expect(found).toHaveLength(missing);
  });

  test("one recording pairs with the event it is nearest to; the other event is missing", () => {
    const found = missingDividends(
      [...holding, dividend("2024-06-11", 500)],
      [
        { date: "2024-06-01", nav: 5 },
        { date: "2024-07-01", nav: 6 },
      ],
      [],
      "2025-01-01",
    );
    expect(found).toEqual([{ exDate: "2024-07-01", perShare: 6, units: 100, gross: 600 }]);
  });

  test("events after the date, before any holding, or of no amount are left out; newest first", () => {
    const found = missingDividends(
      holding,
      [
        { date: "2023-12-01", nav: 5 },
        { date: "2024-02-01", nav: 0 },
        { date: "2024-03-01", nav: 1.234 },
        { date: "2024-04-01", nav: 2 },
        { date: "2025-02-01", nav: 3 },
      ],
      [],
      "2025-01-01",
    );
    expect(found.map((m) => [m.exDate, m.gross])).toEqual([
      ["2024-04-01", 200],
      ["2024-03-01", 123.4],
    ]);
  });

  test("a dividend before a recorded split counts per share held then", () => {
    const rows = [...holding, txn("2024-08-01", "split", 100, 0)];
    const splits = [{ date: "2024-07-30", nav: 2 }];
    expect(splitsRecorded(rows, splits)).toEqual(splits);
    expect(splitsRecorded(holding, splits)).toEqual([]);
    const [found] = missingDividends(rows, [{ date: "2024-06-01", nav: 2.5 }], splits, "2025-01-01");
    expect(found).toMatchObject({ perShare: 5, units: 100, gross: 500 });
  });
});

describe("reconcileDividends", () => {
  const event = { date: "2024-06-01", nav: 8.5 };

  test("a user-edited dividend scales with the units held now", () => {
    const edited = synced("2024-06-01", 850, "Edited for 100 units", 8.5);
    const rows = [buy("2024-01-01", 100, 10_000), buy("2024-05-01", 20, 2_400), edited];
    const result = reconcileDividends(rows, [event], [], "2025-01-01");
    expect(result.update).toEqual([{ id: edited.id, amount: 1020, perShare: 8.5, note: "Edited for 120 units" }]);
    expect(result.remove).toEqual([]);
    expect(result.add).toEqual([]);
  });

  test("an edited dividend whose units still match is left alone", () => {
    const edited = synced("2024-06-01", 800, "Edited for 100 units", 8.5);
    const result = reconcileDividends([buy("2024-01-01", 100, 10_000), edited], [event], [], "2025-01-01");
    expect(result.update).toEqual([]);
  });

  test.each([
    ["an amount computed from the event follows the units", "Before TDS", 800, 8.5, { amount: 850, note: "Before TDS" }],
    ["a missing note is treated as computed", null, 850, 8.5, { amount: 850, note: "Before TDS" }],
    ["a changed per-share amount rewrites the price", "Before TDS", 850, 8, { amount: 850, note: "Before TDS" }],
    ["a missing price is written", "Before TDS", 850, null, { amount: 850, note: "Before TDS" }],
    ["another note becomes an edited note", "after TDS", 765, 8.5, { amount: 765, note: "Edited for 100 units" }],
  ])("%s", (_, note, received, price, change) => {
    const row = synced("2024-06-01", received, note, price);
    const result = reconcileDividends([buy("2024-01-01", 100, 10_000), row], [event], [], "2025-01-01");
    expect(result.update).toEqual([{ id: row.id, perShare: 8.5, ...change }]);
  });

  test("a synced dividend already right is not updated; manual ones are never touched", () => {
    const right = synced("2024-06-01", 850, "Before TDS", 8.5);
    const manual = dividend("2024-06-01", 1, { note: "typed" });
    const result = reconcileDividends([buy("2024-01-01", 100, 10_000), right, manual], [event], [], "2025-01-01");
    expect(result).toEqual({ add: [], update: [], remove: [] });
  });

  test("a synced dividend with nothing held before the ex-date is removed, and its event not re-added", () => {
    const orphan = synced("2024-06-01", 850, "Before TDS", 8.5);
    const result = reconcileDividends([buy("2024-07-01", 100, 10_000), orphan], [event], [], "2025-01-01");
    expect(result).toEqual({ add: [], update: [], remove: [orphan.id] });
  });
});

describe("yield on cost", () => {
  const rows = [
    buy("2023-01-01", 100, 10_000),
    txn("2023-06-01", "sell", -50, -6_000),
    buy("2023-07-01", 50, 7_500),
    dividend("2024-03-01", 500),
    dividend("2024-09-01", 250),
  ];

  test("cost per unit of the open FIFO lots before a date", () => {
    expect(avgCostBefore(rows, "2023-07-01")).toBe(100);
    expect(avgCostBefore(rows, "2024-01-01")).toBe(125);
    expect(costPerUnit(rows, null).buys).toHaveLength(2);
    expect(avgCostBefore(rows, "2022-01-01")).toBeNull();
    expect(costPerUnit([txn("2023-01-01", "bonus", 10, 0)], null).perUnit).toBeNull();
  });

  test("a dividend's yield is the amount per unit over the cost per unit then", () => {
    expect(dividendYieldOnCost(rows, rows[3])).toBeCloseTo(5 / 125);
    expect(dividendYieldOnCost(rows, dividend("2022-06-01", 10))).toBeNull();
  });

  test.each([
    ["2024-09-01", 5 / 125 + 2.5 / 125],
    ["2025-03-01", 2.5 / 125],
    ["2025-09-02", null],
  ])("trailing yield on %s", (date, expected) => {
    const found = trailingYieldOnCost(rows, date);
    if (expected === null) expect(found).toBeNull();
    else expect(found).toBeCloseTo(expected);
  });
});
