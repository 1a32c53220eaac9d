import { describe, expect, test } from "vitest";
import { casDuplicateIndices, casRowsWithOpening, casSourceRef } from "./casRows";
import type { CasScheme, CasTransaction } from "./casTypes";
import { cyrb53 } from "./cyrb53";

const fund = (overrides: Partial<CasScheme>): CasScheme => ({
  kind: "mf",
  name: "X Fund",
  isin: "INF179K01608",
  folio: "123/45",
  registrar: null,
  nominees: [],
  txns: [],
  openingUnits: 0,
  closingUnits: 0,
  nav: null,
  navDate: null,
  cost: null,
  value: null,
  ...overrides,
});
const txn = (date: string, amount: number, units: number, price: number | null = null): CasTransaction => ({
  date,
  description: units < 0 ? "Redemption" : "Purchase",
  type: units < 0 ? "sell" : "buy",
  amount,
  units,
  price,
  balance: null,
});

describe("casSourceRef", () => {
  test("hashes the scheme, the printed fields and the duplicate index", () => {
    const row = txn("2024-01-05", 5000, 312.4567);
    expect(casSourceRef(fund({}), row, 1)).toBe(`cas:${cyrb53("INF179K01608|123/45|2024-01-05|Purchase|5000.00|312.4567|1")}`);
    expect(casSourceRef(fund({ folio: null }), row, 0)).toBe(`cas:${cyrb53("INF179K01608|null|2024-01-05|Purchase|5000.00|312.4567|0")}`);
  });

  test("identical rows get indices 0 and 1; other rows start at 0", () => {
    const rows = [txn("2024-01-05", 5000, 10), txn("2024-01-05", 5000, 10), txn("2024-01-05", 5000, 11), txn("2024-01-05", 5000, 10)];
    expect(casDuplicateIndices(rows)).toEqual([0, 1, 0, 2]);
  });
});

describe("casRowsWithOpening", () => {
  test("a snapshot holding is one row at its statement cost, dated the NAV date", () => {
    const rows = casRowsWithOpening(fund({ closingUnits: 10, cost: 5000, value: 6000, nav: 600, navDate: "2024-03-31" }), "2024-03-01");
    expect(rows).toEqual([
      { date: "2024-03-31", description: "Holding as per statement", type: "opening", amount: 5000, units: 10, price: 500, balance: 10 },
    ]);
  });

  test.each([
    { label: "value without a cost", scheme: { value: 6000, nav: 500 }, amount: 6000 },
    { label: "NAV only", scheme: { nav: 512.345 }, amount: 5123.45 },
    { label: "nothing to value it by", scheme: {}, amount: 0 },
  ])("snapshot cost: $label", ({ scheme, amount }) => {
    const [row] = casRowsWithOpening(fund({ closingUnits: 10, ...scheme }), "2024-03-01");
    expect(row.amount).toBe(amount);
  });

  test("a snapshot without a NAV date takes the statement start", () => {
    expect(casRowsWithOpening(fund({ closingUnits: 1, cost: 1 }), "2024-03-01")[0].date).toBe("2024-03-01");
  });

  test.each([
    { label: "cost beyond the period's buys", txns: [txn("2024-01-05", 400, 4, 100), txn("2024-02-05", 600, 5, 120)], amount: 600, price: 120 },
    { label: "with a sale among the rows", txns: [txn("2024-01-05", 1000, 10, 100), txn("2024-02-05", -240, -2, 120)], amount: 500, price: 100 },
    { label: "cost not above the buys", txns: [txn("2024-01-05", 1600, 16, 100)], amount: 500, price: 100 },
  ])("mid-way opening: $label", ({ txns, amount, price }) => {
    const rows = casRowsWithOpening(fund({ openingUnits: 5, cost: 1600, txns }), "2024-01-01");
    expect(rows[0]).toEqual({ date: "2024-01-01", description: "Opening balance (from statement)", type: "opening", amount, units: 5, price, balance: 5 });
    expect(rows.slice(1)).toEqual(txns);
  });

  test("without a statement start the opening takes the first row's date; the first non-zero price values it", () => {
    const txns = [{ ...txn("2024-01-05", 0, 0, 0), type: "dividend" as const }, txn("2024-02-05", 100, 1, 80)];
    const [row] = casRowsWithOpening(fund({ openingUnits: 2, txns, cost: 50 }), null);
    expect(row).toMatchObject({ date: "2024-01-05", amount: 160 });
  });

  test("the opening amount is rounded to paise", () => {
    const [row] = casRowsWithOpening(fund({ closingUnits: 3, nav: 10.0016667 }), null);
    expect(row.amount).toBe(30.01);
  });

  test.each([0, 0.0004, -1])("no opening row for %d units", (units) => {
    const txns = [txn("2024-01-05", 100, 1, 100)];
    expect(casRowsWithOpening(fund({ openingUnits: units, txns }), "2024-01-01")).toEqual(txns);
    expect(casRowsWithOpening(fund({ closingUnits: units, cost: 10 }), "2024-01-01")).toEqual([]);
  });
});
