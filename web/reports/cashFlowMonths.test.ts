import { describe, expect, test } from "vitest";
import type { MonthRecord } from "../dashboard";
import type { MonthChange } from "../finance";
import { MONTH_CHART_MARGIN, monthChartLayout, monthTooltip } from "./monthChart";
import { classTiles, historyWarning, largestMover, monthMovers, newMoneyBox, whereItWent } from "./monthSources";
import { barParts, changeLegend } from "./threePartBar";
import { earnedNote, fromIncomeNote, notFromIncomeNote } from "./wealthMovedNotes";
import { incomeWent, savedFromIncomeNote, yearChange } from "./yearSoFar";
import { steppedTrack as track } from "./steppedTrack";

function change(key: string, parts: Partial<MonthChange> = {}): MonthChange {
  return {
    key,
    a: "2026-10-31",
    b: "2026-11-30",
    partial: false,
    nwStart: 1_000_000,
    nwEnd: 1_000_000,
    change: 0,
    earned: 0,
    ret: null,
    added: 0,
    withdrawn: 0,
    borrowed: 0,
    repaid: 0,
    interestAdded: 0,
    newMoney: 0,
    fromIncome: 0,
    notFromIncome: 0,
    stale: [],
    ...parts,
  };
}

function record(parts: Partial<MonthRecord> = {}): MonthRecord {
  return {
    key: "2026-11",
    a: "2026-10-31",
    b: "2026-11-30",
    income: 0,
    takenOut: 0,
    sip: 0,
    lump: 0,
    emiInterest: 0,
    emiPrincipal: 0,
    premiums: 0,
    loanTaken: 0,
    spent: 0,
    fromOther: 0,
    saved: 0,
    growth: 0,
    projected: false,
    partial: false,
    items: [],
    incomeItems: [],
    ...parts,
  };
}

describe("the month chart's layout", () => {
  test.each([
    { months: 12, width: 1068, slot: 1000 / 12, barWidth: 40, figures: true },
    { months: 3, width: 368, slot: 50, barWidth: 27.5, figures: false },
    { months: 8, width: 532, slot: 58, barWidth: 31.9, figures: true },
  ])("$months months in $width px: slot $slot", ({ months, width, slot, barWidth, figures }) => {
    const rows = Array.from({ length: months }, (_, i) => change(`2026-${String(i + 1).padStart(2, "0")}`, { change: 100, earned: 100 }));
    const { bars } = monthChartLayout(rows, width, 230);
    expect(bars).toHaveLength(months);
    expect(bars[0].center).toBeCloseTo(MONTH_CHART_MARGIN.left + slot / 2);
    expect(bars[1].center - bars[0].center).toBeCloseTo(slot);
    expect(bars[0].width).toBeCloseTo(barWidth);
    expect(bars[0].figure).toBe(figures ? "▲ ₹100" : null);
  });

  test("rises stack up from zero, falls down from it, and the axis holds both with headroom", () => {
    const rows = [change("2026-11", { change: 2500, earned: -1000, fromIncome: 3000, notFromIncome: 500 }), change("2026-12", { partial: true, earned: 0.3 })];
    const { bars, ticks, zeroY } = monthChartLayout(rows, 600, 230);
    const [fell, income, other] = bars[0].segments;
    expect(fell).toMatchObject({ y: zeroY, color: "var(--loss)" });
    expect(income.y + income.height).toBeCloseTo(zeroY);
    expect(income.color).toBe("var(--s5)");
    expect(other.y + other.height).toBeCloseTo(income.y);
    expect(other.color).toBe("var(--nonincome)");
    expect(ticks[0].value).toBeLessThanOrEqual(-1000);
    expect(ticks.at(-1)!.value).toBeGreaterThanOrEqual(1.12 * 3500);
    expect(ticks[0].y).toBeCloseTo(230 - MONTH_CHART_MARGIN.bottom);
    expect(ticks.at(-1)!.y).toBeCloseTo(MONTH_CHART_MARGIN.top);
    // Under half a rupee draws nothing; the running month is labelled so.
    expect(bars[1].segments).toEqual([]);
    expect(bars[1].label).toBe("Dec · so far");
    expect(bars[0].label).toBe("Nov");
  });

  test("months with no rise keep an axis of at least one rupee", () => {
    const { ticks } = monthChartLayout([change("2026-11")], 400, 230);
    expect(ticks.at(-1)!.value).toBeGreaterThanOrEqual(1);
    expect(ticks[0].value).toBe(0);
  });

  test.each([
    { row: change("2026-11", { change: 12_000, earned: 8000, fromIncome: 5000, notFromIncome: -1000 }), text: "November: ▲ ₹12,000 · earned +₹8,000 · from income +₹5,000 · not from income −₹1,000" },
    { row: change("2026-12", { partial: true, change: -4000, earned: -4000 }), text: "December so far: ▼ ₹4,000 · earned −₹4,000 · from income ₹0 · not from income ₹0" },
  ])("tooltip $text", ({ row, text }) => expect(monthTooltip(row)).toBe(text));
});

describe("the three-part bar", () => {
  test.each([
    { figures: { earned: 500, fromIncome: 0.4, notFromIncome: -200 }, parts: [["earned", "var(--s1)"], ["notFromIncome", "var(--nonincome)"]] },
    { figures: { earned: -500, fromIncome: 1000, notFromIncome: 0 }, parts: [["earned", "var(--loss)"], ["fromIncome", "var(--s5)"]] },
    { figures: { earned: 0.2, fromIncome: -0.3, notFromIncome: 0 }, parts: [] },
  ])("$figures", ({ figures, parts }) => expect(barParts(figures).map((part) => [part.part, part.color])).toEqual(parts));

  test("the legend names a fall only when some month's investments fell", () => {
    const rise = { earned: 100, fromIncome: 0, notFromIncome: 0 };
    expect(changeLegend([rise]).map((item) => item.label)).toEqual(["Investments earned", "From income", "Not from income"]);
    expect(changeLegend([rise, { ...rise, earned: -100 }]).at(-1)?.label).toBe("Investments fell");
  });
});

describe("where a month's change came from", () => {
  const month = { a: "2026-10-31", b: "2026-11-30", partial: false };
  const fund = track("1:1", [["2026-01-01", 100_000], ["2026-11-15", 112_000]], { label: "Flexi Cap Fund - Direct Growth", money: [{ date: "2026-11-05", amount: 10_000 }] });
  const shares = track("2:1", [["2026-01-01", 50_000], ["2026-11-20", 47_000]], { label: "Infosys", bucket: "stocks" });
  const gold = track("a3", [["2026-01-01", 200_000], ["2026-11-20", 200_100]], { label: "Gold", bucket: "gold", estimated: true });
  const closed = track("a4", [["2026-01-01", 0]], { label: "Old FD", bucket: "fixed" });

  test("a tile per class held, largest growth by size first, a still class given a floor", () => {
    const tiles = classTiles([fund, shares, gold, closed], month);
    expect(tiles.map((tile) => [tile.key, tile.growth])).toEqual([["stocks", -3000], ["mf_equity", 2000], ["gold", 100]]);
    // 4 % of the ₹2,100 that grew is ₹84, under gold's ₹100.
    expect(tiles.map((tile) => tile.weight)).toEqual([3000, 2000, 100]);
    expect(tiles.map((tile) => tile.share)).toEqual([null, 2000 / 2100, 100 / 2100]);
    expect(tiles.map((tile) => tile.estimated)).toEqual([false, false, true]);
    expect(classTiles([fund, track("a5", [["2026-01-01", 80_000]], { bucket: "fixed" })], month).find((tile) => tile.key === "fixed")?.weight).toBe(80);
  });

  test("movers: the gains largest first, then the losses; the largest by size", () => {
    expect(monthMovers([fund, shares, gold, closed], month).map((figures) => figures.track.key)).toEqual(["1:1", "a3", "2:1"]);
    expect(largestMover([fund, shares, gold], month)?.track.key).toBe("2:1");
    expect(largestMover([closed], month)).toBeNull();
    expect(earnedNote(largestMover([fund], month))).toBe("biggest: Flexi Cap Fund +₹2,000");
  });

  test.each([
    { row: { stale: [], partial: false }, failed: ["Gold ETF"], text: null },
    { row: { stale: ["Infosys"], partial: false }, failed: ["Gold ETF"], text: "⚠ History incomplete for 1 holding: Infosys." },
    { row: { stale: ["Infosys"], partial: true }, failed: ["Gold ETF", "Infosys"], text: "⚠ History incomplete for 2 holdings: Infosys, Gold ETF." },
  ])("history warning for $row.stale with $failed failed", ({ row, failed, text }) => {
    const warning = historyWarning(row, failed);
    if (text === null) expect(warning).toBeNull();
    else expect(warning).toMatch(new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")} Its month-end price is missing`));
  });

  test("the new-money box from the month's record", () => {
    const items: MonthRecord["items"] = [
      { label: "Flexi Cap", amount: 10_000, kind: "sip", date: "2026-11-05" },
      { label: "Nifty ETF", amount: 50_000, kind: "lump", date: "2026-11-12" },
      { label: "Bond fund", amount: 200_000, kind: "lump", date: "2026-11-20" },
      { label: "Infosys", amount: 30_000, kind: "out", date: "2026-11-25" },
      { label: "Loan taken · Car loan", amount: 500_000, kind: "loan", date: "2026-11-09" },
      { label: "Principal · Home loan", amount: 15_000, kind: "loan" },
    ];
    const month = record({ income: 150_000, spent: 60_000, emiInterest: 20_000, premiums: 5000, sip: 10_000, lump: 250_000, fromOther: 220_000, emiPrincipal: 15_000, items });
    expect(newMoneyBox({ notFromIncome: 220_000, borrowed: 500_000 }, month, true)).toEqual({
      fromIncome: "Income ₹1.50\u00a0L − spent ₹60,000 − EMI interest & premiums ₹25,000. Went into SIPs ₹10,000, lump sums ₹30,000, loan principal ₹15,000.",
      lumps: ["Bond fund · 20 Nov 2026 · ₹2.00\u00a0L", "Nifty ETF · 12 Nov 2026 · ₹50,000"],
      takenOut: "Taken out: Infosys ₹30,000",
      borrowed: 500_000,
      loanNames: ["Car loan"],
    });
    const quiet = newMoneyBox({ notFromIncome: -30_000, borrowed: 0.2 }, month, false);
    expect(quiet).toMatchObject({ fromIncome: null, lumps: [], borrowed: null });
  });

  test("where it went: groups in order, loans taken left out, what was spent", () => {
    const month = record({
      spent: 40_000,
      fromOther: 0,
      items: [
        { label: "Premium · Term cover", amount: 2000, kind: "premium", date: "2026-11-03" },
        { label: "EMI · Home loan", amount: 18_000, kind: "emi", date: "2026-11-05" },
        { label: "Principal · Home loan", amount: 12_000, kind: "loan", date: "2026-11-05" },
        { label: "Loan taken · Car loan", amount: 500_000, kind: "loan", date: "2026-11-09" },
        { label: "Flexi Cap", amount: 10_000, kind: "sip", date: "2026-11-05" },
        { label: "Index Fund", amount: 5000, kind: "sip" },
        { label: "Salary", amount: 150_000, kind: "income" },
      ],
    });
    const went = whereItWent(month);
    expect(went.groups).toEqual([
      { label: "SIPs & regular", total: 15_000, entries: [{ label: "Flexi Cap · 5 Nov 2026", amount: 10_000 }, { label: "Index Fund", amount: 5000 }] },
      { label: "Loans", total: 30_000, entries: [{ label: "EMI · Home loan · 5 Nov 2026", amount: 18_000 }, { label: "Principal · Home loan · 5 Nov 2026", amount: 12_000 }] },
      { label: "Premiums", total: 2000, entries: [{ label: "Premium · Term cover · 3 Nov 2026", amount: 2000 }] },
    ]);
    expect(went).toMatchObject({ spentLabel: "Spent (worked out)", spent: 40_000, moreWentOut: false });
    expect(whereItWent(record({ projected: true, fromOther: 3000 }))).toMatchObject({ spentLabel: "Spent (worked out) · typical month", moreWentOut: true });
  });
});

describe("the notes of why wealth moved", () => {
  test.each([
    { name: "no income recorded", row: { partial: false, fromIncome: 0 }, month: record({ sip: 10_000 }), hasIncome: false, toCome: false, note: "add income below to split this" },
    { name: "income not in yet", row: { partial: true, fromIncome: 0.2 }, month: record({ sip: 10_000 }), hasIncome: true, toCome: true, note: "this month's income isn't all in yet" },
    { name: "every income in, nothing from it", row: { partial: true, fromIncome: 0.2 }, month: record({ sip: 10_000 }), hasIncome: true, toCome: false, note: "SIPs" },
    { name: "SIPs and principal", row: { partial: true, fromIncome: 20_000 }, month: record({ sip: 10_000, emiPrincipal: 12_000 }), hasIncome: true, toCome: true, note: "SIPs and loan principal" },
    { name: "principal only", row: { partial: false, fromIncome: 12_000 }, month: record({ sip: 0.3, emiPrincipal: 12_000 }), hasIncome: true, toCome: false, note: "loan principal" },
    { name: "nothing to name", row: { partial: false, fromIncome: 0 }, month: record(), hasIncome: true, toCome: false, note: null },
  ])("from income: $name", ({ row, month, hasIncome, toCome, note }) => expect(fromIncomeNote(row, month, hasIncome, toCome)).toBe(note));

  test.each([
    { notFromIncome: 50_000, items: [{ label: "Bond fund", amount: 50_000, kind: "lump" as const, date: "2026-11-20" }], note: "Bond fund · 20 Nov 2026" },
    { notFromIncome: -30_000, items: [], note: "more taken out than put in" },
    { notFromIncome: 0, items: [], note: "bank balances, gifts, sales" },
  ])("not from income: $note", ({ notFromIncome, items, note }) => expect(notFromIncomeNote({ notFromIncome }, record({ items }))).toBe(note));
});

describe("the year so far", () => {
  test("sums the months from the first start to the last end", () => {
    const rows = [
      change("2026-10", { nwStart: 900_000, nwEnd: 950_000, change: 50_000, earned: 30_000, fromIncome: 20_000 }),
      change("2026-11", { nwStart: 950_000, nwEnd: 940_000, change: -10_000, earned: -25_000, notFromIncome: 15_000 }),
    ];
    expect(yearChange(rows)).toEqual({ change: 40_000, nwStart: 900_000, nwEnd: 940_000, earned: 5000, fromIncome: 20_000, notFromIncome: 15_000 });
    expect(yearChange([])).toBeNull();
  });

  test.each([
    { fromIncome: 300_000, income: 1_200_000, hasIncome: true, note: "25% of ₹12.0\u00a0L income" },
    { fromIncome: 0, income: 0, hasIncome: true, note: "0% of ₹0 income" },
    { fromIncome: 0, income: 0, hasIncome: false, note: "add income to see this" },
  ])("saved from income: $note", ({ fromIncome, income, hasIncome, note }) => expect(savedFromIncomeNote(fromIncome, income, hasIncome)).toBe(note));

  test("where the income went: lump sums beyond what income paid for are told apart", () => {
    const totals = { spent: 500_000, emiInterest: 150_000, premiums: 30_000, sip: 180_000, lump: 400_000, fromOther: 250_000, emiPrincipal: 0.2 };
    const went = incomeWent(totals as Parameters<typeof incomeWent>[0]);
    expect(went.parts).toEqual([
      { label: "Spent", amount: 500_000 },
      { label: "EMI interest & premiums", amount: 180_000 },
      { label: "SIPs", amount: 180_000 },
      { label: "Lump sums", amount: 150_000 },
    ]);
    expect(went.fromElsewhere).toBe(250_000);
    expect(incomeWent({ ...totals, fromOther: 600_000, emiPrincipal: 90_000 } as Parameters<typeof incomeWent>[0])).toMatchObject({
      fromElsewhere: 400_000,
      parts: expect.arrayContaining([{ label: "Lump sums", amount: 0 }, { label: "Loan principal", amount: 90_000 }]),
    });
  });
});
