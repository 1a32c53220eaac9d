import { describe, expect, test } from "vitest";
import { daysBetween } from "../../format";
import { incomeFromRow, type IncomeRecord } from "../income";
import { loanPaymentsBetween } from "../loans";
import type { StoredData } from "../maths";
import { housePropertyTax, plotNotApplicable, underConstructionNotApplicable } from "./housePropertyTax";
import { propertyCapitalGain } from "./propertyCapitalGain";
import { propertyCarryByFy, propertyMonthCarry } from "./propertyCarry";
import { expandPropertyEntries, propertyEntryAmountOn, skippedEntryMonths } from "./propertyEntries";
import { propertyCapitalFlows, propertyFlows } from "./propertyFlows";
import { propertyInput } from "./propertyInput";
import { loanBalanceOn, loanStartDate } from "./propertyLoans";
import { propertyPosition } from "./propertyPosition";
import type { PropertyEntry, PropertyInput } from "./propertyTypes";
import { propertyValueOn } from "./propertyValue";
import { propertyYields } from "./propertyYields";
import { nextRentRaise, rentRaisesFromEscalation, rentSteps } from "./rentEscalation";
import { monthlyRentNow, rentOccupancy } from "./rentOccupancy";
import { rentReceipts } from "./rentReceipts";

let nextId = 1;
const entry = (date: string, kind: string, amount: number, over: Partial<PropertyEntry> = {}): PropertyEntry => ({
  id: nextId++,
  asset_id: 1,
  date,
  kind,
  amount,
  data: { changes: [], overrides: {} },
  ...over,
});
const value = (date: string, amount: number) => ({ asset_id: 1, date, value: amount });
const input = (over: Partial<PropertyInput> = {}): PropertyInput => ({
  share: 1,
  entries: [],
  values: [],
  loans: [],
  rents: [],
  kind: "Apartment",
  use: "self_occupied",
  completedOn: null,
  fmv2001: null,
  ...over,
});
const rent = (start: string, amount: number, over: Record<string, unknown> = {}, data: Record<string, unknown> = {}): IncomeRecord =>
  incomeFromRow({
    id: nextId++,
    member_id: 1,
    kind: "rent",
    name: "Rent",
    amount,
    frequency: "monthly",
    start,
    end_date: null,
    data: JSON.stringify(data),
    ...over,
  });

// Interest-only at 10 %: each year's payments carry exactly principal × 10 % × days ÷ 365.
const homeLoan = (principal: number, disbursedOn: string): StoredData => ({
  kind: "Home loan",
  principal,
  rate: 10,
  months: 240,
  repayment: "interest_only",
  disbursed_on: disbursedOn,
  start: disbursedOn,
});

describe("entries", () => {
  const maintenance = entry("2024-01-31", "maintenance", 3000, {
    frequency: "monthly",
    end_date: "2024-06-30",
    data: { changes: [{ from: "2024-04-01", amount: 3500 }], overrides: { "2024-03": 0, "2024-05": 4000 } },
  });

  test("a recurring entry gives each month, with its changes, corrections and skipped months", () => {
    const items = expandPropertyEntries([maintenance], "2024-12-31");
    expect(items.map((i) => [i.date, i.amount, i.corrected])).toEqual([
      ["2024-01-31", 3000, false],
      ["2024-02-29", 3000, false],
      ["2024-04-30", 3500, false],
      ["2024-05-31", 4000, true],
      ["2024-06-30", 3500, false],
    ]);
    expect(skippedEntryMonths(maintenance, "2024-12-31")).toEqual(["2024-03-31"]);
    expect(skippedEntryMonths(entry("2024-01-01", "repair", 10), "2024-12-31")).toEqual([]);
  });

  test("one-off entries after until, without a date or without an amount are left out", () => {
    const items = expandPropertyEntries(
      [entry("2024-05-01", "repair", 100), entry("2025-05-01", "repair", 100), entry("", "repair", 100), entry("2024-01-01", "repair", 0)],
      "2024-12-31",
    );
    expect(items.map((i) => i.date)).toEqual(["2024-05-01"]);
  });

  test("the latest change on or before the date wins, the later one of a date", () => {
    const changing = entry("2024-01-01", "maintenance", 100, {
      data: { changes: [{ from: "2024-06-01", amount: 200 }, { from: "2024-03-01", amount: 150 }, { from: "2024-06-01", amount: 250 }], overrides: {} },
    });
    expect(["2024-02-01", "2024-05-31", "2024-06-01"].map((d) => propertyEntryAmountOn(changing, d))).toEqual([100, 150, 250]);
  });
});

describe("propertyValueOn", () => {
  test("with only valuations, the latest on or before the date (the first before any)", () => {
    const property = input({ share: 0.5, values: [value("2022-01-01", 6_000_000), value("2024-01-01", 8_000_000)] });
    expect(propertyValueOn(property, "2021-01-01")).toBe(3_000_000);
    expect(propertyValueOn(property, "2023-06-01")).toBe(3_000_000);
    expect(propertyValueOn(property, "2024-06-01")).toBe(4_000_000);
    expect(propertyValueOn(input(), "2024-06-01")).toBe(0);
  });

  test("between the purchase and a valuation the value moves in a straight line", () => {
    const property = input({ share: 0.5, entries: [entry("2020-01-01", "purchase", 5_000_000)], values: [value("2024-01-01", 8_000_000)] });
    const factor = 1 + 0.6 * (731 / 1461);
    expect(propertyValueOn(property, "2022-01-01")).toBeCloseTo(5_000_000 * factor * 0.5);
    expect(propertyValueOn(property, "2024-01-01")).toBeCloseTo(4_000_000);
    expect(propertyValueOn(property, "2030-01-01")).toBeCloseTo(4_000_000);
    expect(propertyValueOn(property, "2019-12-31")).toBe(0);
  });

  test("a later cost adds to the value at the last valuation's ratio; a sale ends it", () => {
    const property = input({
      entries: [entry("2020-01-01", "purchase", 1_000_000), entry("2024-06-01", "improvement", 500_000), entry("2025-01-01", "sale", 3_000_000)],
      values: [value("2022-01-01", 2_000_000)],
    });
    expect(propertyValueOn(property, "2024-07-01")).toBeCloseTo(3_000_000);
    expect(propertyValueOn(property, "2025-01-01")).toBe(0);
  });
});

describe("rent", () => {
  test("a corrected month pays once, on its first date", () => {
    const weekly = rent("2024-01-15", 10_000, {}, { overrides: { "2024-02": 5000, "2024-03": 0 } });
    expect(rentReceipts([weekly], "2024-04-30")).toEqual([
      { date: "2024-01-15", amount: 10_000 },
      { date: "2024-02-15", amount: 5000 },
      { date: "2024-04-15", amount: 10_000 },
    ]);
  });

  test("rent of 20,000 rising 5 % every 11 months becomes 21,000 and then 22,100", () => {
    expect(rentRaisesFromEscalation("2024-01-01", 20_000, 5, 11, "2026-01-01")).toEqual([
      { from: "2024-12-01", amount: 21_000 },
      { from: "2025-11-01", amount: 22_100 },
    ]);
    expect(rentRaisesFromEscalation("2024-01-01", 20_000, 0, 11, "2026-01-01")).toEqual([]);
  });

  test("rent steps carry their rise", () => {
    const raised = rent("2024-01-01", 20_000, {}, { raises: [{ from: "2025-01-01", amount: 21_000 }] });
    expect(rentSteps(raised)).toEqual([
      { from: "2024-01-01", amount: 20_000, pct: null },
      { from: "2025-01-01", amount: 21_000, pct: expect.closeTo(0.05) },
    ]);
  });

  test.each([
    ["a recorded raise ahead", { raises: [{ from: "2025-06-01", amount: 22_000 }] }, {}, "2025-03-01", { from: "2025-06-01", amount: 22_000, fromAgreement: false }],
    ["the agreement's next step", { escalation_pct: 5, escalation_months: 11 }, {}, "2024-06-01", { from: "2024-12-01", amount: 21_000, fromAgreement: true, overdue: false }],
    ["an overdue agreed raise", { escalation_pct: 5, escalation_months: 11 }, {}, "2025-01-01", { from: "2024-12-01", overdue: true }],
    ["no agreement", {}, {}, "2024-06-01", null],
    ["an agreed step after the rent ends", { escalation_pct: 5, escalation_months: 11 }, { end_date: "2024-10-31" }, "2024-06-01", null],
    ["a rent that has ended", { escalation_pct: 5, escalation_months: 11 }, { end_date: "2024-06-01" }, "2024-06-01", null],
  ])("nextRentRaise: %s", (_, data, over, date, expected) => {
    const found = nextRentRaise(rent("2024-01-01", 20_000, over, data), date);
    if (expected === null) expect(found).toBeNull();
    else expect(found).toMatchObject(expected);
  });

  test("occupancy counts the gaps between tenancies and after the last one", () => {
    const first = rent("2023-01-01", 20_000, { end_date: "2023-06-30" });
    const second = rent("2023-09-01", 22_000, { end_date: "2024-08-31" });
    const upcoming = rent("2025-01-01", 25_000);
    const occupancy = rentOccupancy([second, upcoming, first], "2024-12-31");
    expect(occupancy.spans.map((s) => [s.start, s.current, s.upcoming])).toEqual([
      ["2023-01-01", false, false],
      ["2023-09-01", false, false],
      ["2025-01-01", false, true],
    ]);
    expect(occupancy.gaps.map((g) => [g.from, g.to, g.open])).toEqual([
      ["2023-07-01", "2023-08-31", false],
      ["2024-09-01", "2024-12-31", true],
    ]);
    const vacant = (62 + 122) / 30.4375;
    expect(occupancy.vacantMonths).toBeCloseTo(vacant);
    expect(occupancy.occupancyPct).toBeCloseTo(1 - vacant / (daysBetween("2023-01-01", "2024-12-31") / 30.4375));
    expect(rentOccupancy([upcoming], "2024-12-31")).toMatchObject({ gaps: [], occupancyPct: null, vacantMonths: 0 });
  });

  test("monthly rent now counts running tenancies by their frequency", () => {
    const quarterly = rent("2024-01-01", 60_000, { frequency: "quarterly" });
    const ended = rent("2023-01-01", 10_000, { end_date: "2024-01-01" });
    expect(monthlyRentNow([quarterly, ended, rent("2024-01-01", 5000, { frequency: "once" })], "2024-06-01")).toBe(20_000);
  });
});

describe("propertyPosition", () => {
  const loan = homeLoan(3_000_000, "2024-01-15");
  const property = input({
    entries: [
      entry("2024-01-15", "purchase", 5_000_000),
      entry("2024-01-15", "stamp_registration", 300_000),
      entry("2024-02-01", "maintenance", 3000, { frequency: "monthly" }),
      entry("2024-03-01", "property_tax", 12_000),
    ],
    values: [value("2025-01-15", 6_000_000)],
    loans: [loan],
    rents: [rent("2024-03-01", 25_000)],
  });

  test("cost, upkeep, rent, the loan and equity on a date", () => {
    const position = propertyPosition(property, "2024-12-31");
    expect(position.capital).toBe(5_300_000);
    expect(position.maintenance).toBe(3000 * 11);
    expect(position.otherUpkeep).toBe(12_000);
    expect(position.rent).toBe(25_000 * 10);
    const payments = loanPaymentsBetween(loan, "2024-01-15", "2024-12-31");
    expect(position.interestPaid).toBeCloseTo(payments.reduce((s, r) => s + r.interest, 0));
    expect(position.loanOutstanding).toBe(3_000_000);
    expect(position.equity).toBeCloseTo(position.value - 3_000_000);
    expect(position.sale).toBeNull();
    expect(position.propertyXirr).not.toBeNull();
    expect(position.equityXirr).not.toBeNull();
  });

  test("after the sale: no value, nothing owed, equity is the value", () => {
    const sold = { ...property, entries: [...property.entries, entry("2025-06-01", "sale", 7_000_000), entry("2025-06-01", "sale_cost", 100_000)] };
    const position = propertyPosition(sold, "2025-08-01");
    expect(position).toMatchObject({ value: 0, loanOutstanding: 0, equity: 0, sale: { date: "2025-06-01", price: 7_000_000, costs: 100_000 } });
    expect(propertyPosition(sold, "2025-05-31").sale).toBeNull();
  });

  test("flows count money put in as positive and the rent and sale as negative", () => {
    const sold = { ...property, loans: [], entries: [entry("2024-01-15", "purchase", 5_000_000), entry("2024-06-01", "sale", 6_000_000)] };
    expect(propertyCapitalFlows(sold, "2025-01-01")).toEqual([
      { date: "2024-01-15", amount: 5_000_000 },
      { date: "2024-06-01", amount: -6_000_000 },
    ]);
    expect(propertyFlows(sold, "2025-01-01").filter((f) => f.amount === -25_000)).toHaveLength(4);
  });

  test("a linked loan's start and balance", () => {
    expect(loanStartDate(loan)).toBe("2024-01-15");
    expect(loanStartDate({ start: "2024-05-10" })).toBe("2024-04-10");
    expect(loanStartDate({})).toBe("9999-12-31");
    expect(loanBalanceOn(loan, "2024-01-14", "2025-01-01")).toBe(0);
    expect(loanBalanceOn({ ...loan, start: "" }, "2024-06-01", "2025-01-01")).toBe(0);
    expect(loanBalanceOn(loan, "2024-06-01", "2025-01-01")).toBe(3_000_000);
  });
});

describe("housePropertyTax", () => {
  // Interest on payments dated in FY 2024 (March 2024 to March 2025 accrual): exactly principal × 10 %.
  const letOut = input({
    use: "let_out",
    entries: [entry("2023-01-10", "purchase", 6_000_000), entry("2024-07-01", "property_tax", 10_000), entry("2024-08-01", "stamp_registration", 5000)],
    loans: [homeLoan(5_000_000, "2024-02-01")],
    rents: [rent("2024-04-01", 25_000)],
  });

  test("a let-out loss is set off up to 2,00,000 and the rest carried forward in the old regime", () => {
    const old = housePropertyTax(letOut, 2024, "old");
    expect(old.rent).toBe(300_000);
    expect(old.municipalTax).toBe(10_000);
    expect(old.standardDeduction).toBeCloseTo(87_000);
    expect(old.interest).toBeCloseTo(500_000);
    expect(old.income).toBeCloseTo(-297_000);
    expect(old.setOff).toBe(200_000);
    expect(old.carryForward).toBeCloseTo(97_000);
    expect(old.stampDuty80c).toBe(5000);
    expect(old.notApplicable).toBeNull();
    const fresh = housePropertyTax(letOut, 2024, "new");
    expect([fresh.setOff, fresh.carryForward, fresh.principal80c, fresh.stampDuty80c]).toEqual([0, 0, 0, 0]);
    expect(fresh.income).toBeCloseTo(-297_000);
  });

  test("a self-occupied home's interest is capped at 2,00,000 in the old regime and not allowed in the new", () => {
    const home = { ...letOut, use: "self_occupied", rents: [], loans: [homeLoan(2_500_000, "2024-02-01")] };
    const old = housePropertyTax(home, 2024, "old");
    expect(old.interest).toBeCloseTo(250_000);
    expect([old.interestAllowed, old.income, old.setOff]).toEqual([200_000, -200_000, 200_000]);
    expect(housePropertyTax(home, 2024, "new")).toMatchObject({ interestAllowed: 0, setOff: 0 });
    expect(housePropertyTax({ ...home, use: "" }, 2024, "old").use).toBe("self_occupied");
  });

  test("interest before completion is claimed in fifths over five years", () => {
    const loan = homeLoan(1_200_000, "2023-03-01");
    const built = input({ completedOn: "2024-06-01", entries: [entry("2023-03-01", "construction", 2_000_000)], loans: [loan] });
    const before = loanPaymentsBetween(loan, "2023-03-01", "2024-03-31").reduce((s, r) => s + r.interest, 0);
    expect(before).toBeCloseTo((1_200_000 * 0.1 * 366) / 365);
    const shares = [2023, 2024, 2025, 2028, 2029].map((fy) => housePropertyTax(built, fy, "old").preConstruction);
    expect(shares).toEqual([0, expect.closeTo(before / 5), expect.closeTo(before / 5), expect.closeTo(before / 5), 0]);
    expect(housePropertyTax(built, 2023, "old").notApplicable).toBe(underConstructionNotApplicable);
  });

  test("a plot is not house property unless let out; a car loan is not a home loan", () => {
    const plot = input({ kind: "Plot", entries: [entry("2024-05-01", "stamp_registration", 5000)] });
    expect(housePropertyTax(plot, 2024, "old")).toMatchObject({ notApplicable: plotNotApplicable, stampDuty80c: 0 });
    const car = { ...homeLoan(2_500_000, "2024-02-01"), kind: "Car loan" };
    expect(housePropertyTax(input({ loans: [car] }), 2024, "old").interest).toBe(0);
  });
});

describe("propertyCapitalGain", () => {
  const bought2018 = (share = 1) => input({ share, entries: [entry("2018-06-01", "purchase", 5_000_000)] });

  test.each([
    ["the indexed tax when it is lower", 8_000_000, "indexed"],
    ["the flat tax when indexation does not help", 15_000_000, "flat"],
  ])("bought in 2018 and sold in 2025: %s", (_, price, chosen) => {
    const gain = propertyCapitalGain(bought2018(), 0.3, { date: "2025-06-01", price })!;
    const indexedCost = (5_000_000 * 376) / 280;
    expect(gain.indexedCost).toBeCloseTo(indexedCost);
    expect(gain.taxFlat).toBeCloseTo((price - 5_000_000) * 0.125 * 1.04);
    expect(gain.taxIndexed).toBeCloseTo((price - indexedCost) * 0.2 * 1.04);
    expect(gain.chosen).toBe(chosen);
    expect(gain.tax).toBe(Math.min(gain.taxFlat, gain.taxIndexed!));
    expect(gain.long).toBe(true);
  });

  // Bought for ₹50 L in June 2018 (CII 280), sold for ₹80 L in June 2025 (CII 376):
  // indexed cost ₹67,14,286, so 20 % of ₹12,85,714 is ₹2,67,429 with cess; 12.5 %
  // of the ₹30 L plain gain is ₹3,90,000 with cess.
  test.each([
    ["a resident owner takes the lower, indexed tax", true, "indexed", 267_428.57],
    ["a non-resident owner has no indexation choice", false, "flat", 390_000],
  ])("bought in 2018, sold in 2025: %s", (_, resident, chosen, tax) => {
    const gain = propertyCapitalGain(bought2018(), 0.3, { date: "2025-06-01", price: 8_000_000 }, resident)!;
    expect(gain.chosen).toBe(chosen);
    expect(gain.tax).toBeCloseTo(tax, 2);
  });

  test("a non-resident who sold before 23 July 2024 was indexed like everyone", () => {
    expect(propertyCapitalGain(bought2018(), 0.3, { date: "2024-07-22", price: 8_000_000 }, false)!.chosen).toBe("indexed");
  });

  test("sold before 23 July 2024 long-term: indexed at 20 %", () => {
    const gain = propertyCapitalGain(bought2018(0.5), 0.3, { date: "2024-07-22", price: 8_000_000, costs: 200_000 })!;
    expect(gain.netSale).toBe(3_900_000);
    expect(gain.chosen).toBe("indexed");
    expect(gain.taxFlat).toBe(gain.taxIndexed);
  });

  test("bought on or after 23 July 2024 and held over 24 months: flat", () => {
    const property = input({ entries: [entry("2024-07-23", "purchase", 5_000_000), entry("2026-07-24", "sale", 6_000_000)] });
    const gain = propertyCapitalGain(property, 0.3)!;
    expect(gain).toMatchObject({ long: true, chosen: "flat", taxIndexed: null });
    expect(gain.tax).toBeCloseTo(1_000_000 * 0.125 * 1.04);
  });

  test("held 24 months or less: at the slab rate", () => {
    const gain = propertyCapitalGain(bought2018(), 0.3, { date: "2020-06-01", price: 6_000_000 })!;
    expect(gain).toMatchObject({ long: false, chosen: "slab", taxIndexed: null });
    expect(gain.tax).toBeCloseTo(1_000_000 * 0.3 * 1.04);
  });

  test("the 1 April 2001 value replaces older costs", () => {
    const old = input({ fmv2001: 1_000_000, entries: [entry("1995-01-01", "purchase", 200_000), entry("2005-01-01", "improvement", 100_000)] });
    const gain = propertyCapitalGain(old, 0.3, { date: "2025-06-01", price: 5_000_000 })!;
    expect(gain.cost).toBe(1_100_000);
    expect(gain.indexedCost).toBeCloseTo((1_000_000 * 376) / 100 + (100_000 * 376) / 113);
    expect(gain.buyDate).toBe("1995-01-01");
  });

  test("no sale or no cost gives null", () => {
    expect(propertyCapitalGain(bought2018(), 0.3)).toBeNull();
    expect(propertyCapitalGain(input(), 0.3, { date: "2025-01-01", price: 1 })).toBeNull();
  });
});

describe("carry and yields", () => {
  const property = input({
    entries: [
      entry("2020-01-01", "purchase", 5_000_000),
      entry("2024-01-01", "maintenance", 6000, { frequency: "quarterly", data: { changes: [], overrides: { "2024-07": 9000 } } }),
    ],
    values: [value("2024-01-01", 8_000_000)],
    rents: [rent("2022-01-01", 20_000, {}, { raises: [{ from: "2024-01-01", amount: 25_000 }], deposit: 100_000 })],
  });

  test("a month's carry spreads a quarterly cost over its three months", () => {
    expect(propertyMonthCarry(property, "2024-05")).toEqual({ rent: 25_000, emi: 0, interest: 0, upkeep: 2000, net: 23_000, emiCovered: null });
    expect(propertyMonthCarry(property, "2024-07").upkeep).toBe(3000);
    expect(propertyMonthCarry(property, "2023-12").upkeep).toBe(0);
  });

  test("carry by financial year, newest first", () => {
    const years = propertyCarryByFy(property, "2024-06-30");
    expect(years.map((y) => y.fy)).toEqual([2024, 2023, 2022, 2021]);
    expect(years[0]).toMatchObject({ rent: 75_000, upkeep: 6000, net: 69_000 });
    expect(years[3].rent).toBe(60_000);
  });

  test("yields, growth and deposits", () => {
    const yields = propertyYields(property, "2025-01-01", 1000);
    expect(yields.rentNow).toBe(25_000);
    expect(yields.annualRent).toBe(300_000);
    expect(yields.annualUpkeep).toBe(6000 * 3 + 9000);
    expect(yields.grossYield).toBeCloseTo(300_000 / 8_000_000);
    expect(yields.netYield).toBeCloseTo((300_000 - 27_000) / 8_000_000);
    expect(yields.yieldOnCost).toBeCloseTo((300_000 - 27_000) / 5_000_000);
    const years = daysBetween("2020-01-01", "2025-01-01") / 365.25;
    expect(yields.appreciation).toBeCloseTo(1.6 ** (1 / years) - 1);
    expect(yields.rentGrowth).toBeCloseTo(1.25 ** (1 / (daysBetween("2022-01-01", "2025-01-01") / 365.25)) - 1);
    expect(yields.deposit).toBe(100_000);
    expect(yields.perArea).toEqual({ cost: 5000, value: 8000, rent: 25 });
    expect(yields.occupancyPct).toBe(1);
    expect(propertyYields(property, "2025-01-01", 0).perArea).toBeNull();
  });
});

describe("propertyInput", () => {
  test.each([
    [{}, 1],
    [{ ownership_pct: "" }, 1],
    [{ ownership_pct: "abc" }, 1],
    [{ ownership_pct: "50" }, 0.5],
    [{ ownership_pct: 25 }, 0.25],
    [{ ownership_pct: "0" }, 0],
  ])("share of %j is %d", (data, share) => {
    expect(propertyInput(data, { entries: [], values: [], loans: [], rents: [] }).share).toBe(share);
  });

  test("reads the dates and the 2001 value, and takes the loans' data", () => {
    const built = propertyInput(
      { kind: "House", use: "let_out", completed_on: "2020-05-01", fmv_2001: "12,00,000" },
      { entries: [], values: [], loans: [{ id: 4, name: "Home loan", data: { principal: 1 } }], rents: [] },
    );
    expect(built).toMatchObject({ kind: "House", use: "let_out", completedOn: "2020-05-01", fmv2001: 1_200_000, loans: [{ principal: 1 }] });
    expect(propertyInput({ fmv_2001: "" }, { entries: [], values: [], loans: [], rents: [] })).toMatchObject({ completedOn: null, fmv2001: null });
  });
});
