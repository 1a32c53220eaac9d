import { describe, expect, test } from "vitest";
import { fifoLots, type LotInput } from "../gains";
import { demergerEntitlement, demergerKey, demergerRows, demergersFor, knownDemergers } from "./demergers";

const tata = knownDemergers[0];
let nextId = 1;
const lot = (date: string, type: string, units: number, amount: number, extra: Partial<LotInput> = {}): LotInput => ({
  id: nextId++,
  date,
  type,
  units,
  amount,
  ...extra,
});

test("demergersFor finds the built-in record by the parent's ISIN", () => {
  expect(demergersFor("INE155A01022").map((d) => d.id)).toEqual(["tata-motors-2025"]);
  expect(demergersFor("INE002A01018")).toEqual([]);
  expect(demergersFor(null)).toEqual([]);
});

describe("demergerEntitlement", () => {
  test("100 shares bought at ₹60,000 give 100 child shares costing ₹18,690", () => {
    const entitlement = demergerEntitlement([lot("2024-01-10", "buy", 100, 60_000, { folio: "F1" })], tata)!;
    expect(entitlement.held).toBe(100);
    expect(entitlement.units).toBe(100);
    expect(entitlement.costMoved).toBeCloseTo(18_690);
    expect(entitlement.costKept).toBeCloseTo(41_310);
    expect(entitlement.lots).toEqual([{ acquired: "2024-01-10", units: 100, cost: expect.closeTo(18_690), folio: "F1" }]);
  });

  test.each([
    ["bought after the record date", [lot("2025-10-15", "buy", 10, 1000)]],
    ["bought on the record date", [lot("2025-10-14", "buy", 10, 1000)]],
    ["sold before the record date", [lot("2024-01-01", "buy", 10, 1000), lot("2025-01-01", "sell", -10, -1500)]],
    ["already recorded", [lot("2024-01-01", "buy", 10, 1000), lot("2025-10-14", "demerger_out", 0, -311.5, { price: 0.3115 })]],
  ])("none when %s", (_, inputs) => expect(demergerEntitlement(inputs, tata)).toBeNull());

  test("recorded rows move the cost: FIFO on both sides agrees with the entitlement", () => {
    const parentInputs = [lot("2020-03-02", "buy", 40, 4_000), lot("2023-05-05", "buy", 60, 30_000, { folio: "F2" })];
    const entitlement = demergerEntitlement(parentInputs, tata)!;
    const rows = demergerRows(entitlement, tata);
    expect(rows.map((r) => [r.side, r.type, r.units, r.acquired, r.folio])).toEqual([
      ["parent", "demerger_out", 0, null, null],
      ["child", "demerger_in", 40, "2020-03-02", null],
      ["child", "demerger_in", 60, "2023-05-05", "F2"],
    ]);
    expect(rows[0].note).toBe("Demerger: Tata Motors Ltd → Tata Motors Ltd, 1:1 on 2025-10-14; 31.15% of cost moved");
    expect(rows[0].price).toBe(0.3115);
    expect(rows[1].price).toBeCloseTo((4_000 * 0.3115) / 40);

    const asInputs = (side: string) =>
      rows.filter((r) => r.side === side).map((r) => lot(r.date, r.type, r.units, r.amount, { price: r.price, acquired: r.acquired, folio: r.folio }));
    const parentAfter = fifoLots([...parentInputs, ...asInputs("parent")]).open;
    const childAfter = fifoLots(asInputs("child")).open;
    expect(parentAfter.reduce((n, l) => n + l.cost, 0)).toBeCloseTo(entitlement.costKept);
    expect(childAfter.map((l) => [l.date, l.cost])).toEqual([
      ["2020-03-02", expect.closeTo(1_246)],
      ["2023-05-05", expect.closeTo(9_345)],
    ]);
    // Recording it again is prevented.
    expect(demergerEntitlement([...parentInputs, ...asInputs("parent")], tata)).toBeNull();
  });
});

test("demergerKey", () => expect(demergerKey(tata, 12, 3)).toBe("tata-motors-2025|12|3"));
