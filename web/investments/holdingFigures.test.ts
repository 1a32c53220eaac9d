import { describe, expect, test } from "vitest";
import type { CostPerUnit } from "../finance";
import { holdingFigures } from "./holdingFigures";
import { biggestMoves, priceSources } from "./investmentsOverview";
import { position } from "./positionFixture";

const today = "2026-06-10";
const oneBuy: CostPerUnit = { perUnit: 100, buys: [] };
const lot = { date: "2025-01-01", units: 5, cost: 500, acquired: "2025-01-01" } as unknown as CostPerUnit["buys"][number];
const twoBuys: CostPerUnit = { perUnit: 100, buys: [lot, lot] };
const texts = (figures: ReturnType<typeof holdingFigures>) => figures.map(({ label, value, sub }) => ({ label, value, sub }));

describe("a holding's figures", () => {
  test("an open fund with two purchases", () => {
    const pos = position({ units: 10, price: 120, priceDate: "2026-06-09", invested: 1000, value: 1200, dividends: 50, xirr: 0.123 });
    expect(texts(holdingFigures(pos, twoBuys, today))).toEqual([
      { label: "Value today", value: "₹1,200", sub: "10 units × ₹120.00 · 9 Jun 2026" },
      { label: "Invested", value: "₹1,000", sub: "avg ₹100.00 a unit · 2 buys" },
      { label: "Gain", value: "₹200", sub: "+20.0% on cost · plus ₹50 dividends" },
      { label: "XIRR", value: "12.3% a year", sub: "a year, on actual dates" },
    ]);
  });
  test("a share priced more than a week ago shows its last price", () => {
    const pos = position({ priceDate: "2026-06-01" }, { kind: "stock" });
    expect(holdingFigures(pos, twoBuys, today)[0].label).toBe("Value · last price");
    expect(holdingFigures(pos, twoBuys, today)[1].sub).toBe("avg ₹100.00 a share · 2 buys");
  });
  test.each([
    { name: "no price", fields: { noPrice: true, price: null }, sub: "No price yet" },
    { name: "no exchange rate", fields: { noFx: true }, instrument: { currency: "USD" }, sub: "No USD exchange rate yet" },
  ])("$name", ({ fields, instrument, sub }) => {
    expect(holdingFigures(position(fields, instrument), oneBuy, today)[0].sub).toBe(sub);
  });
  test("a sold holding: proceeds and realised gain", () => {
    const pos = position({ closed: true, units: 0, value: 0, proceeds: 1800, invested: 1000, realized: 800 });
    const [value, invested, gain] = texts(holdingFigures(pos, twoBuys, today));
    expect(value).toEqual({ label: "Sold for", value: "₹1,800", sub: "all units sold or switched out" });
    expect(invested.sub).toBe("cost of units held (first in, first out)");
    expect(gain).toEqual({ label: "Realised", value: "₹800", sub: "" });
  });
  test("units sold without a purchase on record", () => {
    expect(holdingFigures(position({ shortUnits: 2.5 }), twoBuys, today)[1].sub).toBe("2.5 units sold with no purchase on record");
  });
});

test("the biggest moves: open holdings with a change, largest either way, with their share of yesterday's value", () => {
  const up = position({ value: 1100, dayChange: 100 }, { name: "Up" });
  const down = position({ value: 800, dayChange: -200 }, { name: "Down" });
  const still = position({ dayChange: 0 }, { name: "Still" });
  const sold = position({ closed: true, dayChange: 500 }, { name: "Sold" });
  const odd = position({ value: 50, dayChange: 60 }, { name: "Odd" });
  expect(biggestMoves([up, down, still, sold, odd]).map((move) => [move.position.instrument.name, move.change, move.pct])).toEqual([
    ["Down", -200, -0.2],
    ["Up", 100, 0.1],
    ["Odd", 60, 0],
  ]);
});

test("price freshness: latest date by source, out-of-date holdings", () => {
  const positions = [
    position({ priceSource: "AMFI", priceDate: "2026-06-08" }),
    position({ priceSource: "AMFI", priceDate: "2026-06-09" }),
    position({ priceSource: "Yahoo", priceDate: "2026-06-05", stale: true }),
    position({ priceSource: null, priceDate: null, noPrice: true }),
    position({ priceSource: "Yahoo", priceDate: "2026-06-10", closed: true }),
  ];
  const sources = priceSources(positions);
  expect([sources.amfi, sources.market, sources.outOfDate.length]).toEqual(["2026-06-09", "2026-06-05", 2]);
});
