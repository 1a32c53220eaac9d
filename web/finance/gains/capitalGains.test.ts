import { describe, expect, test } from "vitest";
import { capitalGainsTax, type YearIncome } from "./capitalGainsTax";
import { costInflationIndexOn } from "./costInflationIndex";
import type { Sale } from "./fifoLots";
import { gainOfLot, gainsOfSales, unrealisedGains, type GainRow } from "./gainOfLot";
import type { GainHead } from "./gainTerm";

const sale = (buyDate: string, sellDate: string, cost: number, proceeds: number, units = 1): Sale => ({
  buyDate,
  sellDate,
  units,
  cost,
  proceeds,
  folio: "",
  unknownDate: false,
});

describe("gainOfLot", () => {
  test("old equity is grandfathered at its 31 January 2018 price", () => {
    const row = gainOfLot("equity", sale("2016-05-01", "2024-08-01", 100, 120), 150);
    expect(row).toMatchObject({ adjCost: 120, gain: 0, grandfathered: true, fmvMissing: false, head: "ltcg_equity", rate: 0.125, fy: 2024 });
  });

  test.each([
    ["a price below cost keeps the cost", 80, 100, 20, false],
    ["a price above the proceeds stops at the proceeds", 500, 120, 0, true],
    ["the price counts per unit", 110, 110, 10, true],
  ])("%s", (_, fmv, adjCost, gain, grandfathered) => {
    const row = gainOfLot("equity", sale("2016-05-01", "2024-08-01", 100, 120), fmv);
    expect([row.adjCost, row.gain, row.grandfathered]).toEqual([adjCost, gain, grandfathered]);
  });

  test.each([
    ["without a price the gain is flagged", "2016-05-01", "2024-08-01", null, true],
    ["bought from February 2018 needs no price", "2018-02-01", "2024-08-01", null, false],
    ["a short-term lot needs no price", "2018-01-31", "2018-06-01", null, false],
  ])("%s", (_, buy, sell, fmv, missing) => {
    expect(gainOfLot("equity", sale(buy, sell, 100, 150), fmv).fmvMissing).toBe(missing);
  });

  test("debt sold before the new rules is indexed by the cost inflation index", () => {
    const row = gainOfLot("debt", sale("2019-06-01", "2023-01-10", 1000, 1400), null);
    expect(row.indexed).toBe(true);
    expect(row.adjCost).toBeCloseTo((1000 * 331) / 289);
    expect(row.fy).toBe(2022);
  });

  test.each([
    ["2000-06-01", 100],
    ["2001-04-01", 100],
    ["2018-03-31", 272],
    ["2018-04-01", 280],
    ["2025-06-01", 376],
    ["2030-06-01", 376],
  ])("the index on %s is %d", (date, cii) => expect(costInflationIndexOn(date)).toBe(cii));

  test("unrealised gains value open lots at the price and tell when they turn long", () => {
    const [row] = unrealisedGains("equity", [{ date: "2024-01-31", units: 10, cost: 1000, folio: "F", unknownDate: false }], 150, "2024-06-01", null);
    expect(row).toMatchObject({ proceeds: 1500, gain: 500, term: "short", longOn: "2025-02-01", folio: "F" });
  });

  test("units of no known cost count no gain, sold or held", () => {
    const unknown = { ...sale("2024-01-01", "2024-02-01", 10, 5), costUnknown: true };
    expect(gainsOfSales("equity", [unknown, sale("2024-01-01", "2024-03-01", 10, 20)], null).map((r) => r.gain)).toEqual([10]);
    const lots = [
      { date: "2024-01-31", units: 10, cost: 1000, folio: "", unknownDate: true, costUnknown: true },
      { date: "2024-01-31", units: 5, cost: 500, folio: "", unknownDate: false },
    ];
    expect(unrealisedGains("equity", lots, 150, "2024-06-01", null).map((r) => r.gain)).toEqual([250]);
  });

  test("gainsOfSales keeps the sales' order", () => {
    const rows = gainsOfSales("crypto", [sale("2024-01-01", "2024-02-01", 10, 5), sale("2024-01-01", "2024-03-01", 10, 20)], null);
    expect(rows.map((r) => [r.head, r.gain])).toEqual([
      ["vda", -5],
      ["vda", 10],
    ]);
  });
});

const gain = (head: GainHead, amount: number, rate: number | "slab", fy = 2024): GainRow => ({
  buyDate: "2020-01-01",
  sellDate: "2024-08-01",
  units: 1,
  cost: 0,
  adjCost: 0,
  proceeds: amount,
  gain: amount,
  term: head.startsWith("ltcg") ? "long" : "short",
  head,
  rate,
  fy,
  grandfathered: false,
  indexed: false,
  fmvMissing: false,
  unknownDate: false,
  folio: "",
});

describe("capitalGainsTax", () => {
  test("a short-term loss clears the higher-rate head first, then lowers the long-term gain", () => {
    const result = capitalGainsTax(
      [gain("stcg_equity", -50_000, 0.2), gain("slab", 30_000, "slab"), gain("ltcg_equity", 100_000, 0.125), gain("ltcg_equity", 100_000, 0.125)],
      2024,
      0.3,
    );
    expect(result.heads.slab).toEqual({ gain: 30_000, taxable: 0, tax: 0 });
    expect(result.heads.stcg_equity).toEqual({ gain: -50_000, taxable: 0, tax: 0 });
    // 2,00,000 − 20,000 set off = 1,80,000; 1,25,000 exempt; 55,000 at 12.5 %.
    expect(result.heads.ltcg_equity).toEqual({ gain: 200_000, taxable: 55_000, tax: 6_875 });
    expect(result.exemption).toEqual({ limit: 125_000, used: 125_000, left: 0 });
    expect(result.tax).toBe(6_875);
    expect(result.cess).toBeCloseTo(275);
    expect(result.total).toBeCloseTo(7_150);
  });

  test.each([
    [2024, 200_000, 0, 125_000, 75_000],
    [2023, 200_000, 0, 100_000, 100_000],
    [2018, 200_000, 0, 100_000, 100_000],
    [2017, 200_000, 0, 0, 200_000],
    [2024, 200_000, 100_000, 25_000, 175_000],
    [2024, 200_000, 200_000, 0, 200_000],
    [2024, 50_000, 0, 50_000, 0],
  ])("FY %d: %d long-term equity with %d already used: %d exempt, %d taxable", (fy, amount, used, exempt, taxable) => {
    const result = capitalGainsTax([gain("ltcg_equity", amount, 0.125, fy)], fy, 0.3, used);
    expect(result.exemption.used).toBe(exempt);
    expect(result.heads.ltcg_equity.taxable).toBe(taxable);
  });

  test("a long-term equity loss is set off against other long-term gains only", () => {
    const result = capitalGainsTax([gain("ltcg_equity", -40_000, 0.125), gain("ltcg_other", 100_000, 0.125), gain("slab", 10_000, "slab")], 2024, 0.3);
    expect(result.heads.ltcg_other.taxable).toBe(60_000);
    expect(result.heads.slab.taxable).toBe(10_000);
  });

  test("crypto losses are never set off and exempt gains are never taxed", () => {
    const result = capitalGainsTax(
      [gain("vda", 10_000, 0.3), gain("vda", -8_000, 0.3), gain("exempt", 90_000, 0), gain("stcg_equity", -5_000, 0.2)],
      2024,
      0.3,
    );
    expect(result.heads.vda).toEqual({ gain: 2_000, taxable: 10_000, tax: 3_000 });
    expect(result.heads.exempt).toEqual({ gain: 90_000, taxable: 0, tax: 0 });
    expect(result.tax).toBe(3_000);
  });

  test("a head's tax fills its lowest rate first", () => {
    // 1,00,000 at 15 % (before July 2024) and 1,00,000 at 20 % with 50,000 set off: the 15 % part goes first.
    const result = capitalGainsTax(
      [gain("stcg_equity", 100_000, 0.15), gain("stcg_equity", 100_000, 0.2), gain("slab", -50_000, "slab")],
      2024,
      0.3,
    );
    expect(result.heads.stcg_equity.taxable).toBe(150_000);
    expect(result.heads.stcg_equity.tax).toBeCloseTo(100_000 * 0.15 + 50_000 * 0.2);
  });

  test("only the given year counts, and an empty year is all zeros", () => {
    const result = capitalGainsTax([gain("slab", 10_000, "slab", 2023)], 2024, 0.3);
    expect(result.tax).toBe(0);
    expect(Object.values(result.heads).every((h) => h.gain === 0 && h.taxable === 0)).toBe(true);
    expect(result.slabRate).toBe(0.3);
  });
});

// Each figure by the Income-tax Act as amended up to the Finance Act 2025,
// new regime, 4 % cess on the tax.
describe("capitalGainsTax on the member's own income", () => {
  const resident = (income: number, salary = 0): YearIncome => ({ income, salary, resident: true });
  const nri = (income: number, salary = 0): YearIncome => ({ income, salary, resident: false });
  test.each<[string, GainRow[], number, YearIncome, number]>([
    // The unused ₹4 L basic exemption is set off against the 111A gain first.
    ["no income and ₹2 L short-term equity gain: nothing", [gain("stcg_equity", 200_000, 0.2, 2025)], 2025, resident(0), 0],
    ["a non-resident has no such set-off: 20 % of ₹2 L", [gain("stcg_equity", 200_000, 0.2, 2025)], 2025, nri(0), 41_600],
    ["no income and ₹6 L short-term equity: 20 % of the ₹2 L above ₹4 L", [gain("stcg_equity", 600_000, 0.2, 2025)], 2025, resident(0), 41_600],
    // ₹6 L − ₹1.25 L exempt − ₹4 L = ₹75,000 at 12.5 %.
    ["no income and ₹6 L long-term equity", [gain("ltcg_equity", 600_000, 0.125, 2025)], 2025, resident(0), 9_750],
    ["no income and ₹5 L long-term under 112: 12.5 % of ₹1 L", [gain("ltcg_other", 500_000, 0.125, 2025)], 2025, resident(0), 13_000],
    // The ₹4 L covers the 20 % gain before the 12.5 % one: ₹2 L left at 12.5 %.
    [
      "the exemption goes to the higher rate first",
      [gain("stcg_equity", 300_000, 0.2, 2025), gain("ltcg_other", 300_000, 0.125, 2025)],
      2025,
      resident(0),
      26_000,
    ],
    // ₹3 L of pension (no standard deduction) leaves ₹1 L of the exemption: 20 % of ₹1 L.
    ["₹3 L of other income leaves ₹1 L unused", [gain("stcg_equity", 200_000, 0.2, 2025)], 2025, resident(300_000), 20_800],
    // ₹9.6 L salary − ₹75,000 + ₹1 L = ₹9.85 L: its ₹38,500 is all rebated.
    ["₹9.6 L salary and a ₹1 L slab gain: rebated", [gain("slab", 100_000, "slab", 2025)], 2025, resident(960_000, 960_000), 0],
    ["a non-resident gets the slabs but no rebate: 5 % of ₹1 L", [gain("slab", 500_000, "slab", 2025)], 2025, nri(0), 5_200],
    ["a resident's ₹5 L slab gain alone is rebated", [gain("slab", 500_000, "slab", 2025)], 2025, resident(0), 0],
    // ₹12.25 L pays ₹25,000 after marginal relief; ₹13.25 L pays ₹78,750: the gain adds ₹53,750.
    ["₹13 L salary and a ₹1 L slab gain, out of the relief band", [gain("slab", 100_000, "slab", 2025)], 2025, resident(1_300_000, 1_300_000), 55_900],
    // ₹12 L of salary income is rebated alone; the 111A gain takes total income to ₹13 L: ₹60,000 + ₹20,000.
    ["a short-term gain that costs the rebate on salary", [gain("stcg_equity", 100_000, 0.2, 2025)], 2025, resident(1_275_000, 1_275_000), 83_200],
    // FY 2024-25: ₹6.75 L after the deduction is rebated; ₹7.25 L pays ₹22,500 with no relief (less than the ₹25,000 above ₹7 L).
    ["FY 2024-25, ₹7.5 L salary and a ₹50,000 slab gain", [gain("slab", 50_000, "slab", 2024)], 2024, resident(750_000, 750_000), 23_400],
  ])("%s", (_, rows, fy, income, total) => {
    expect(capitalGainsTax(rows, fy, income).total).toBeCloseTo(total, 4);
  });

  test("the set-off shows on the head and in the result", () => {
    const result = capitalGainsTax([gain("stcg_equity", 200_000, 0.2, 2025)], 2025, resident(0));
    expect(result.heads.stcg_equity).toEqual({ gain: 200_000, taxable: 0, tax: 0 });
    expect(result.basicExemptionUsed).toBe(200_000);
    expect(result.slabRate).toBe(0);
  });

  // What the reliefs took, before cess: the rebate takes only slab tax, the basic exemption only tax at special rates.
  test.each<[string, GainRow[], number, YearIncome, { slabTax: number; rebate: number; specialTax: number; basicExemption: number }]>([
    // ₹9.6 L − ₹75,000 = ₹8.85 L: 10 % on the ₹1 L above ₹8 L, all of it rebated.
    ["a slab gain the rebate takes whole", [gain("slab", 100_000, "slab", 2025)], 2025, resident(960_000, 960_000), { slabTax: 10_000, rebate: 10_000, specialTax: 0, basicExemption: 0 }],
    ["a non-resident: no rebate", [gain("slab", 500_000, "slab", 2025)], 2025, nri(0), { slabTax: 5_000, rebate: 0, specialTax: 0, basicExemption: 0 }],
    ["a gain out of the rebate's band", [gain("slab", 100_000, "slab", 2025)], 2025, resident(1_300_000, 1_300_000), { slabTax: 15_000, rebate: 0, specialTax: 0, basicExemption: 0 }],
    ["a short-term gain within the basic exemption", [gain("stcg_equity", 200_000, 0.2, 2025)], 2025, resident(0), { slabTax: 0, rebate: 0, specialTax: 40_000, basicExemption: 40_000 }],
    ["a short-term gain partly above it", [gain("stcg_equity", 600_000, 0.2, 2025)], 2025, resident(0), { slabTax: 0, rebate: 0, specialTax: 120_000, basicExemption: 80_000 }],
    // The 111A gain lifts income past the rebate's limit and costs the rebate on salary: the rebate took nothing of the gains' tax.
    ["a gain that costs the rebate", [gain("stcg_equity", 100_000, 0.2, 2025)], 2025, resident(1_275_000, 1_275_000), { slabTax: 0, rebate: 0, specialTax: 20_000, basicExemption: 0 }],
    ["a non-resident's gain inside the zero slab: nothing to relieve", [gain("slab", 100_000, "slab", 2025)], 2025, nri(0), { slabTax: 0, rebate: 0, specialTax: 0, basicExemption: 0 }],
  ])("relief: %s", (_, rows, fy, income, relief) => {
    const result = capitalGainsTax(rows, fy, income);
    for (const [key, value] of Object.entries(relief)) expect(result.relief[key as keyof typeof relief], key).toBeCloseTo(value, 4);
  });

  test("the slab rate shown is the one the gains reach", () => {
    expect(capitalGainsTax([gain("slab", 100_000, "slab", 2025)], 2025, resident(1_300_000, 1_300_000)).slabRate).toBe(0.15);
  });

  // Bought January 2023, sold August 2024: a listed unit is long-term after 12 months from 23 July 2024.
  test("a ₹10,000 gain on a bond ETF held 19 months is taxed 12.5 % plus cess: ₹1,300", () => {
    const row = gainOfLot("debt", sale("2023-01-10", "2024-08-10", 100_000, 110_000), null, true);
    expect(capitalGainsTax([row], 2024, 0.3).total).toBeCloseTo(1_300, 6);
    expect(capitalGainsTax([gainOfLot("debt", sale("2023-01-10", "2024-08-10", 100_000, 110_000), null)], 2024, 0.3).total).toBeCloseTo(3_120, 6);
  });
});
