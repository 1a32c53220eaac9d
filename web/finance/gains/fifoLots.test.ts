import { describe, expect, test } from "vitest";
import { fifoLots, type LotInput } from "./fifoLots";

let nextId = 1;
const row = (date: string, type: string, units: number, amount: number, extra: Partial<LotInput> = {}): LotInput => ({
  id: nextId++,
  date,
  type,
  units,
  amount,
  ...extra,
});

describe("fifoLots", () => {
  test("a sale takes the oldest lots first, with cost and proceeds in proportion", () => {
    const { open, sales, shortUnits } = fifoLots([
      row("2024-02-01", "buy", 10, 2000),
      row("2024-01-01", "buy", 10, 1000),
      row("2024-03-01", "sell", -15, -4500),
    ]);
    expect(sales).toEqual([
      { buyDate: "2024-01-01", sellDate: "2024-03-01", units: 10, cost: 1000, proceeds: 3000, folio: "", unknownDate: false },
      { buyDate: "2024-02-01", sellDate: "2024-03-01", units: 5, cost: 1000, proceeds: 1500, folio: "", unknownDate: false },
    ]);
    expect(open).toEqual([{ date: "2024-02-01", units: 5, cost: 1000, folio: "", unknownDate: false }]);
    expect(shortUnits).toBe(0);
  });

  test("selling 10 units when only 6 are held leaves a short sale of 4 at no cost", () => {
    const { open, sales, shortUnits } = fifoLots([row("2024-01-01", "buy", 6, 600), row("2024-02-01", "sell", -10, -1500)]);
    expect(sales.map((s) => [s.buyDate, s.units, s.cost, s.proceeds, s.unknownDate])).toEqual([
      ["2024-01-01", 6, 600, 900, false],
      ["2024-02-01", 4, 0, 600, true],
    ]);
    expect(shortUnits).toBe(4);
    expect(open).toEqual([]);
  });

  test("sales stay within their folio while it holds units, else take from every folio in order", () => {
    const { sales, open } = fifoLots([
      row("2024-01-01", "buy", 5, 500, { folio: "A" }),
      row("2024-01-02", "buy", 5, 700, { folio: "B" }),
      row("2024-02-01", "sell", -2, -300, { folio: "B" }),
      row("2024-03-01", "sell", -4, -600, { folio: "C" }),
    ]);
    expect(sales.map((s) => [s.folio, s.units])).toEqual([
      ["B", 2],
      ["A", 4],
    ]);
    expect(open.map((lot) => [lot.folio, lot.units])).toEqual([
      ["A", 1],
      ["B", 3],
    ]);
  });

  test("a folio that still holds lots sells short rather than borrowing from another folio", () => {
    const { sales, shortUnits } = fifoLots([
      row("2024-01-01", "buy", 5, 500, { folio: "A" }),
      row("2024-01-02", "buy", 1, 100, { folio: "B" }),
      row("2024-02-01", "sell", -3, -300, { folio: "B" }),
    ]);
    expect(sales.map((s) => [s.folio, s.units, s.unknownDate])).toEqual([
      ["B", 1, false],
      ["B", 2, true],
    ]);
    expect(shortUnits).toBe(2);
  });

  test.each(["transmission_out", "merger_out"])("%s takes the oldest lots away with their cost and dates, and sells nothing", (type) => {
    const out = row("2024-06-01", type, -15, -20_000);
    const { open, sales, moved } = fifoLots([row("2023-01-01", "buy", 10, 1000), row("2023-06-01", "buy", 10, 2000), out]);
    expect(sales).toEqual([]);
    expect(moved).toEqual([
      {
        id: out.id,
        date: "2024-06-01",
        cost: 2000,
        lots: [
          { date: "2023-01-01", units: 10, cost: 1000, folio: "", unknownDate: false },
          { date: "2023-06-01", units: 5, cost: 1000, folio: "", unknownDate: false },
        ],
      },
    ]);
    expect(open).toEqual([{ date: "2023-06-01", units: 5, cost: 1000, folio: "", unknownDate: false }]);
  });

  test.each([
    {
      label: "with its lot's cost and purchase date",
      arrived: row("2024-06-01", "transmission_in", 10, 1000, { acquired: "2023-01-01", price: 150 }),
      lot: { date: "2023-01-01", units: 10, cost: 1000, folio: "", unknownDate: false },
      gain: 600,
    },
    {
      label: "with the registrar's cost and no purchase date",
      arrived: row("2024-06-01", "merger_in", 10, 1000, { price: 150 }),
      lot: { date: "2024-06-01", units: 10, cost: 1000, folio: "", unknownDate: true },
      gain: 600,
    },
    {
      label: "without a cost anyone knows: at its worth that day, and no gain counted",
      arrived: row("2024-06-01", "transmission_in", 10, 0, { price: 150 }),
      lot: { date: "2024-06-01", units: 10, cost: 1500, folio: "", unknownDate: true, costUnknown: true },
      gain: null,
    },
  ])("units carried in $label", ({ arrived, lot, gain }) => {
    expect(fifoLots([arrived]).open).toEqual([lot]);
    const [sale] = fifoLots([arrived, row("2025-01-01", "sell", -10, -1600)]).sales;
    expect(sale.costUnknown ?? false).toBe(gain === null);
    if (gain !== null) expect(sale.proceeds - sale.cost).toBe(gain);
  });

  test("a demerger keeps 68.85 % of every lot's cost in every folio", () => {
    const { open } = fifoLots([
      row("2024-01-01", "buy", 10, 1000, { folio: "A" }),
      row("2024-02-01", "buy", 10, 2000, { folio: "B" }),
      row("2025-10-14", "demerger_out", 0, -934.5, { price: 0.3115 }),
    ]);
    expect(open.map((lot) => lot.cost)).toEqual([688.5, 1377]);
  });

  test.each([
    [1.5, 0],
    [-0.2, 1000],
    [null, 1000],
  ])("a demerger share of %j is clamped to 0…1", (price, kept) => {
    const { open } = fifoLots([row("2024-01-01", "buy", 10, 1000), row("2024-02-01", "demerger_out", 0, 0, { price })]);
    expect(open[0].cost).toBeCloseTo(kept);
  });

  test("acquired dates, opening balances, negative amounts and dividends", () => {
    const { open } = fifoLots([
      row("2025-10-14", "demerger_in", 10, 300, { acquired: "2019-05-01" }),
      row("2020-01-01", "opening", 5, 0),
      row("2020-02-01", "bonus", 5, -10),
      row("2020-03-01", "dividend", 0, -50),
    ]);
    expect(open).toEqual([
      { date: "2020-01-01", units: 5, cost: 0, folio: "", unknownDate: true },
      { date: "2020-02-01", units: 5, cost: 0, folio: "", unknownDate: false },
      // Lots are used in the order they arrive, but listed by their acquired date.
      { date: "2019-05-01", units: 10, cost: 300, folio: "", unknownDate: false },
    ].sort((a, b) => (a.date < b.date ? -1 : 1)));
  });

  test("rows of one date are taken in id order and dust is not a lot", () => {
    const { open, sales } = fifoLots([
      { id: 9, date: "2024-01-01", type: "sell", units: -1, amount: -100 },
      { id: 3, date: "2024-01-01", type: "buy", units: 1.0000000001, amount: 90 },
    ]);
    expect(sales).toHaveLength(1);
    expect(sales[0].cost).toBeCloseTo(90);
    expect(open).toEqual([]);
  });
});
