import { describe, expect, test } from "vitest";
import { incomeFromRow, type PropertyInput, propertyPosition } from "../../finance";
import { propertyKpis } from "./propertyKpis";

const date = "2026-12-15";
const base: PropertyInput = {
  share: 1,
  entries: [{ id: 1, asset_id: 1, date: "2020-01-01", kind: "purchase", amount: 50_00_000, data: { changes: [], overrides: {} } }],
  values: [],
  loans: [],
  rents: [],
  kind: "Apartment",
  use: "let_out",
  completedOn: null,
  fmv2001: null,
};
const rent = (end: string | null) =>
  incomeFromRow({ id: 1, member_id: null, kind: "rent", name: "Rent", amount: 20_000, frequency: "monthly", start: "2026-01-01", end_date: end, data: "{}" });

function tiles(input: PropertyInput, letOut = true, area = 0) {
  return propertyKpis({ input, position: propertyPosition(input, date), date, area, unit: "sq ft", letOut });
}

describe("headline figures", () => {
  test("without a valuation the value is the cost, said so, with the value per area", () => {
    const [value] = tiles(base, true, 1000);
    expect(value).toMatchObject({ label: "Value today", value: "₹50,00,000" });
    expect(value.sub).toBe("no valuation yet: shown at cost · ₹5,000/sq ft");
  });

  test.each([
    [[], true, "—", "add the tenant below"],
    [[], false, "—", "not let out"],
    [[rent("2026-06-30")], true, "Vacant", /^since .+ · ₹1,20,000 received in all$/],
  ] as const)("the rent tile with %j rents (let out %s) reads %j", (rents, letOut, value, sub) => {
    const tile = tiles({ ...base, rents: [...rents] }, letOut)[2];
    expect(tile.value).toBe(value);
    expect(tile.sub).toMatch(sub);
  });

  test("a running rent shows its gross yield; with no loans the return is as if paid in cash", () => {
    const [, , rentTile, returnTile] = tiles({ ...base, rents: [rent(null)] });
    expect(rentTile).toMatchObject({ value: "₹20,000", sub: "4.8% gross yield" });
    expect(returnTile.sub).toBe("as if paid in cash");
  });

  test("a sale shows what the family's share of it brought after selling costs", () => {
    const sold: PropertyInput = {
      ...base,
      share: 0.5,
      entries: [
        ...base.entries,
        { id: 2, asset_id: 1, date: "2026-11-01", kind: "sale", amount: 80_00_000, data: { changes: [], overrides: {} } },
        { id: 3, asset_id: 1, date: "2026-11-01", kind: "sale_cost", amount: 2_00_000, data: { changes: [], overrides: {} } },
      ],
    };
    expect(tiles(sold)[0]).toMatchObject({ label: "Sold", value: "₹39,00,000" });
  });
});
