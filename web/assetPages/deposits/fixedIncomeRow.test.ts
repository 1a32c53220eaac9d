import { describe, expect, it } from "vitest";
import { assetCatalog, fdMaturityValue, fdSummary } from "../../finance";
import { holding } from "../holdingFixture";
import { fixedIncomeBlockList, fixedIncomeBlockStats, fixedIncomeFigures } from "./fixedIncomeBlocks";
import { fixedIncomeRow, ppfMaturity, ppfYearOf, valueWeightedRate } from "./fixedIncomeRow";

const today = "2026-06-01";
const noFx = () => 1;
const rowOf = (type: string, data: Record<string, unknown>, currency = "INR") => fixedIncomeRow(holding(type, data, { currency }), today, {}, noFx);

const fd = { principal: 100_000, rate: 7, start: "2025-06-01", maturity: "2027-06-01", compounding: "quarterly", payout: "cumulative", tds_from: "savings" };

describe("fixedIncomeRow", () => {
  it("takes a deposit's figures from its terms and shows how much of the term has gone", () => {
    const row = rowOf("fd", fd);
    const summary = fdSummary(fd, today);
    expect(row).toMatchObject({ rate: 7, start: "2025-06-01", due: "2027-06-01", value: summary.value, invested: 100_000, termLabel: "1 yr 0 mo left" });
    expect(row.atMaturity).toBeCloseTo(fdMaturityValue(fd, summary.terms[0]), 6);
    expect(row.pct).toBeCloseTo((365 / 730) * 100, 1);
    expect(row.groups).toEqual({ institution: "—", year: "Matures 2027" });
  });

  it("turns a deposit in another currency into rupees at the day's rate, and counts 0 when the rate is unknown", () => {
    const inDollars = fixedIncomeRow(holding("fd", fd, { currency: "USD" }), today, {}, () => 80);
    expect(inDollars.invested).toBe(8_000_000);
    expect(fixedIncomeRow(holding("fd", fd, { currency: "USD" }), today, {}, () => Number.NaN).value).toBe(0);
  });

  it("dates a redeemed deposit by its closing and values it at what came back", () => {
    const row = fixedIncomeRow(holding("fd", { ...fd, closed: { date: "2026-03-01", amount: 105_000 } }, { is_closed: 1 }), today, {}, noFx);
    expect(row).toMatchObject({ closed: true, due: "2026-03-01", value: 105_000, atMaturity: 105_000, pct: 100, termLabel: "Closed" });
  });

  it.each([
    // opened, date, year
    ["2015-06-10", "2026-06-01", 12],
    ["2015-06-10", "2029-04-01", 15],
    ["2015-06-10", "2031-05-01", 15],
    ["2015-06-10", "2015-07-01", 1],
    ["2016-03-31", "2016-04-01", 2],
  ])("PPF opened %s is in year k on %s", (opened, date, year) => {
    expect(ppfYearOf(opened, date)).toBe(year);
  });

  it("runs a PPF to 1 April sixteen financial years on and labels it by year; a missing rate comes from the settings or the default", () => {
    expect(ppfMaturity("2015-06-10")).toBe("2031-04-01");
    const row = rowOf("ppf", { balance: 500_000, as_of: "2025-10-01", opened: "2015-06-10" });
    expect(row).toMatchObject({ due: "2031-04-01", termLabel: "Year 12 of 15", rate: 7.1, balanceOn: "2025-10-01", stale: true });
    expect(fixedIncomeRow(holding("epf", { balance: 1, as_of: "2026-05-01" }), today, { epf: 0.0815 }, noFx)).toMatchObject({ rate: 8.15, stale: false });
  });

  it("runs a Sukanya account 252 months from opening", () => {
    expect(rowOf("ssy", { balance: 1, as_of: today, opened: "2020-02-15" }).due).toBe("2041-02-15");
  });

  it("matures a recurring deposit its months after the start, and a bond at its face value unless it is cumulative", () => {
    const rd = rowOf("rd", { installment: 5000, rate: 6.5, start: "2025-01-10", months: 24 });
    expect(rd.due).toBe("2027-01-10");
    expect(rd.atMaturity).toBeGreaterThan(120_000);
    const bond = rowOf("bond", { face_value: 1000, units: 50, coupon: 8, coupon_freq: "yearly", issue_date: "2024-01-01", maturity: "2029-01-01" });
    expect(bond).toMatchObject({ rate: 8, atMaturity: 50_000, due: "2029-01-01" });
    const cumulative = rowOf("bond", { face_value: 1000, units: 1, coupon: 8, coupon_freq: "cumulative", issue_date: "2024-01-01", maturity: "2029-01-01" });
    expect(cumulative.atMaturity).toBeGreaterThan(1000);
  });

  it("has no term and no maturity year when the dates are missing", () => {
    expect(rowOf("savings", { balance: 10_000, as_of: today })).toMatchObject({ termLabel: "", due: null, gain: 0, groups: { year: "No maturity date" } });
  });
});

describe("valueWeightedRate", () => {
  it.each([
    [[{ rate: 7, value: 100 }, { rate: 8, value: 300 }], 7.75],
    [[{ rate: 7, value: 100 }, { rate: null, value: 900 }], 7],
    [[{ rate: null, value: 100 }], null],
    [[], null],
  ])("%j", (rows, expected) => {
    expect(valueWeightedRate(rows)).toBe(expected);
  });
});

describe("fixedIncomeFigures and blocks", () => {
  const rows = [
    fixedIncomeRow(holding("fd", fd, { id: 1 }), today, {}, noFx),
    fixedIncomeRow(holding("fd", { ...fd, start: "2025-09-01", maturity: "2026-09-01" }, { id: 2 }), today, {}, noFx),
    fixedIncomeRow(holding("fd", { ...fd, start: "2024-01-01", maturity: "2026-01-01" }, { id: 3 }), today, {}, noFx),
    fixedIncomeRow(holding("ppf", { balance: 900_000, contributed: 600_000, as_of: today }, { id: 4 }), today, {}, noFx),
    fixedIncomeRow(holding("fd", { ...fd, closed: { date: "2026-01-01", amount: 1 } }, { id: 5, is_closed: 1 }), today, {}, noFx),
  ];

  it("sums the open rows, and comes back next with the earliest deposit not yet due", () => {
    const figures = fixedIncomeFigures(rows, today);
    expect(figures.count).toBe(4);
    expect(figures.value).toBeCloseTo(rows.slice(0, 4).reduce((total, row) => total + row.value, 0), 6);
    expect(figures.invested).toBe(900_000);
    expect(figures.next?.id).toBe(2);
  });

  it("orders the blocks by open value and gives the balance group its own words", () => {
    const blocks = fixedIncomeBlockList([assetCatalog.fd, assetCatalog.ppf, assetCatalog.rd], rows);
    expect(blocks.map((block) => block.type.type)).toEqual(["ppf", "fd"]);
    expect(fixedIncomeBlockStats(assetCatalog.ppf, blocks[0].rows)).toEqual([
      { label: "estimated today", amount: 900_000 },
      { label: "contributed", amount: 600_000 },
    ]);
  });
});
