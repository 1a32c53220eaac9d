import { describe, expect, test } from "vitest";
import { formatMoney } from "../../format";
import { flowTrack, monthlyFlows, salary, sipOn } from "./moneyFixtures";
import { monthlyMoney, type MonthlyMoneyInput } from "./monthlyMoney";
import { moneyTotals } from "./moneyTotals";
import { leftOverText, monthOutgoings } from "./monthOutgoings";
import { premiumDates } from "./premiumDates";
import type { MoneyHolding } from "./moneyTypes";

const asOf = "2026-12-16";
const base: MonthlyMoneyInput = { tracks: [], incomes: [], holdings: [], months: [], asOf, payroll: [] };
const monthOf = (input: Partial<MonthlyMoneyInput>, key = "2026-10") =>
  monthlyMoney({ ...base, months: [key], ...input }).find((month) => month.key === key)!;

// ₹10,80,000 at 10 % owes ₹9,000 interest a month; a ₹15,000 EMI repays ₹6,000 of principal in its first month.
const homeLoan: MoneyHolding = {
  id: 7, name: "Home loan", type: "loan", institution: "SBI",
  data: { principal: 1_080_000, rate: 10, months: 240, emi: 15_000, start: "2026-10-05", disbursed_on: "2026-09-05" },
};
const healthPolicy: MoneyHolding = {
  id: 8, name: "Family floater", type: "term", institution: null,
  data: { premium: 2_000, frequency: "monthly", next_due: "2026-10-20", start: "2020-01-01" },
};

describe("a month's money", () => {
  test("the current month alone is the record it has within its financial year, future months and all", () => {
    const input = {
      tracks: [flowTrack("3:1", monthlyFlows("2026-04-07", 9, 20_000))],
      incomes: [salary(50_000, "2026-01-01")],
      holdings: [homeLoan, healthPolicy],
      sips: [sipOn("3:1", 20_000, "2026-04-07")],
    };
    const year = Array.from({ length: 12 }, (_, i) => (i < 9 ? `2026-${String(i + 4).padStart(2, "0")}` : `2027-0${i - 8}`));
    const inYear = monthlyMoney({ ...base, ...input, months: year });
    expect(inYear.some((month) => month.projected)).toBe(true);
    expect(monthOf(input, "2026-12")).toEqual(inYear.find((month) => month.key === "2026-12"));
  });

  test("income met SIPs, an EMI and a premium: the rest was spent, SIPs and principal were saved", () => {
    const fund = flowTrack("3:1", monthlyFlows("2026-06-07", 5, 20_000));
    const month = monthOf({
      tracks: [fund],
      incomes: [salary(50_000, "2026-01-01")],
      holdings: [homeLoan, healthPolicy],
      sips: [sipOn("3:1", 20_000, "2026-06-07")],
    });
    expect(month.emiInterest).toBeCloseTo(9_000, 0);
    expect(month.emiPrincipal).toBeCloseTo(6_000, 0);
    expect(month).toMatchObject({ income: 50_000, sip: 20_000, lump: 0, premiums: 2_000, fromOther: 0, projected: false });
    expect(month.spent).toBeCloseTo(13_000, 0);
    expect(month.saved).toBeCloseTo(26_000, 0);
    expect(month.items.map((item) => item.label)).toEqual(
      expect.arrayContaining(["EMI · Home loan", "Principal · Home loan", "Premium · Family floater", "3:1", "Salary"]),
    );
  });

  test("investing more than the income: nothing spent, the shortfall came from elsewhere", () => {
    const fund = flowTrack("3:1", [{ date: "2026-10-12", amount: 100_000 }]);
    const month = monthOf({ tracks: [fund], incomes: [salary(60_000, "2026-01-01")] });
    expect(month).toMatchObject({ lump: 100_000, sip: 0, spent: 0, fromOther: 40_000, saved: 100_000 });
  });

  test("an EPF credit with income recorded counts as income from salary and as money put in", () => {
    const epf = flowTrack("a9", monthlyFlows("2026-06-30", 6, 3_600), { label: "EPF · Ravi", bucket: "retirement" });
    const month = monthOf({ tracks: [epf], incomes: [salary(50_000, "2026-01-01")], payroll: ["a9"] });
    expect(month.income).toBe(53_600);
    expect(month.incomeItems).toContainEqual(
      { id: 0, name: "EPF · Ravi · from salary", kind: "salary", memberId: 1, amount: 3_600, corrected: false },
    );
    expect(month.sip + month.lump).toBe(3_600);
    expect(month.spent).toBe(50_000);
  });

  test("an EPF credit without any income recorded is only money put in", () => {
    const epf = flowTrack("a9", monthlyFlows("2026-06-30", 6, 3_600), { label: "EPF · Ravi" });
    const month = monthOf({ tracks: [epf], payroll: ["a9"] });
    expect(month).toMatchObject({ income: 0, incomeItems: [], fromOther: 3_600 });
  });

  test.each([
    { name: "the usual amount in a fund bought every month is a SIP", october: 10_000, sip: 10_000, lump: 0 },
    { name: "₹30,000 in a fund that usually gets ₹10,000 is a lump sum", october: 30_000, sip: 0, lump: 30_000 },
    { name: "half as much again still counts as regular", october: 15_000, sip: 15_000, lump: 0 },
  ])("$name", ({ october, sip, lump }) => {
    const flows = monthlyFlows("2026-07-03", 5, 10_000).map((flow) => (flow.date === "2026-10-03" ? { ...flow, amount: october } : flow));
    expect(monthOf({ tracks: [flowTrack("4:1", flows)] })).toMatchObject({ sip, lump });
  });

  describe("a holding's money of one date is one amount, in any order", () => {
    const regular = monthlyFlows("2026-07-03", 3, 10_000);
    const fundItems = (flows: { date: string; amount: number }[]) =>
      monthOf({ tracks: [flowTrack("4:1", flows, { label: "Alpha Fund" })] }).items.filter((item) => item.label === "Alpha Fund");
    test.each([
      { name: "two buys of a day", october: [6_000, 4_000], items: [{ amount: 10_000, kind: "sip" }] },
      { name: "a buy and a sale that cancel to within half a paisa", october: [5_000, -4_999.996], items: [] },
      { name: "a day's one buy", october: [10_000], items: [{ amount: 10_000, kind: "sip" }] },
    ])("$name", ({ october, items }) => {
      const flows = [...regular, ...october.map((amount) => ({ date: "2026-10-03", amount }))];
      expect(fundItems(flows)).toMatchObject(items);
      expect(fundItems([...flows].reverse())).toMatchObject(items);
      expect(fundItems([...flows].reverse())).toHaveLength(items.length);
    });
  });

  test("a one-off buy with no neighbouring months is a lump sum; money taken out is counted apart", () => {
    const fund = flowTrack("4:1", [{ date: "2026-10-03", amount: 10_000 }, { date: "2026-10-25", amount: -4_000 }]);
    expect(monthOf({ tracks: [fund] })).toMatchObject({ sip: 0, lump: 10_000, takenOut: 4_000, saved: 6_000 });
  });

  test("a loan paid out is loan money taken", () => {
    const car = flowTrack("a11", [{ date: "2026-10-09", amount: 500_000 }], { label: "Car loan", liability: true });
    const month = monthOf({ tracks: [car], incomes: [salary(60_000, "2026-01-01")] });
    expect(month).toMatchObject({ loanTaken: 500_000, spent: 560_000 });
    expect(month.items).toContainEqual({ label: "Loan taken · Car loan", amount: 500_000, kind: "loan", date: "2026-10-09" });
  });

  test("the current month counts up to today and only the income already paid", () => {
    const incomes = [salary(50_000, "2026-01-01"), salary(20_000, "2026-01-28", { id: 2, name: "Rent" })];
    const month = monthOf({ incomes }, "2026-12");
    expect(month).toMatchObject({ partial: true, b: asOf, income: 70_000, spent: 50_000 });
    expect(monthOutgoings(month).left).toBe(20_000);
  });
});

describe("projected months", () => {
  test("spend the median of the finished months with income, saving the rest", () => {
    // September to November spent 30k, 20k and 35k of a 50k salary: January spends the median, 30k.
    const buys = [
      { date: "2026-09-05", amount: 20_000 },
      { date: "2026-10-05", amount: 30_000 },
      { date: "2026-11-05", amount: 15_000 },
    ];
    const records = monthlyMoney({
      ...base,
      months: ["2026-09", "2026-10", "2026-11", "2026-12", "2027-01", "2027-02"],
      tracks: [flowTrack("5:1", buys)],
      incomes: [salary(50_000, "2026-01-01")],
      sips: [sipOn("5:1", 10_000, "2026-12-05")],
    });
    expect(records.map((month) => month.spent)).toEqual([30_000, 20_000, 35_000, expect.any(Number), 30_000, 30_000]);
    const january = records[4];
    expect(january).toMatchObject({ projected: true, sip: 10_000, income: 50_000, saved: 20_000, growth: null });
  });

  test("with fewer than three finished months of income, the six months before the current one set the spend", () => {
    const buys = [
      { date: "2026-06-10", amount: 25_000 },
      { date: "2026-07-10", amount: 5_000 },
      { date: "2026-08-10", amount: 15_000 },
    ];
    const records = monthlyMoney({
      ...base,
      months: ["2026-11", "2026-12", "2027-01"],
      tracks: [flowTrack("5:1", buys)],
      incomes: [salary(50_000, "2026-01-01")],
    });
    // June to November spent 25k, 45k, 35k, 50k, 50k, 50k: the median is 47,500.
    expect(records[2]).toMatchObject({ projected: true, spent: 47_500, saved: 2_500 });
  });

  test("a projected month never spends more than its income leaves", () => {
    const records = monthlyMoney({
      ...base,
      months: ["2027-01"],
      incomes: [salary(50_000, "2026-01-01")],
      sips: [sipOn("5:1", 45_000, "2026-06-05")],
    });
    expect(records[0]).toMatchObject({ sip: 45_000, spent: 5_000 });
  });

  test("totals leave projected months out but project the savings rate over all", () => {
    const records = monthlyMoney({ ...base, months: ["2026-11", "2027-01"], incomes: [salary(50_000, "2026-01-01")] });
    const totals = moneyTotals(records);
    expect(totals).toMatchObject({ income: 50_000, spent: 50_000, saved: 0, savingsRate: 0 });
    expect(totals.projected).toEqual({ income: 100_000, saved: 0, rate: 0 });
  });
});

describe("premium dates", () => {
  test.each([
    {
      name: "a monthly premium stops at the cover's end",
      type: "term",
      data: { frequency: "monthly", next_due: "2027-01-10", end_date: "2027-06-30" },
      from: "2027-01-01", to: "2027-12-31",
      dates: ["2027-01-10", "2027-02-10", "2027-03-10", "2027-04-10", "2027-05-10", "2027-06-10"],
    },
    {
      name: "past premiums are counted back from the next due date, from the policy's start",
      type: "life",
      data: { frequency: "quarterly", next_due: "2027-02-15", start: "2026-05-01" },
      from: "2026-01-01", to: "2027-03-01",
      dates: ["2026-05-15", "2026-08-15", "2026-11-15", "2027-02-15"],
    },
    {
      name: "health cover renews yearly whatever its frequency says",
      type: "health",
      data: { frequency: "monthly", next_due: "2027-03-01" },
      from: "2025-01-01", to: "2027-12-31",
      dates: ["2025-03-01", "2026-03-01", "2027-03-01"],
    },
    {
      name: "a life policy's premiums stop at its maturity",
      type: "life",
      data: { frequency: "quarterly", next_due: "2026-02-15", maturity: "2026-09-01" },
      from: "2026-01-01", to: "2027-03-01",
      dates: ["2026-02-15", "2026-05-15", "2026-08-15"],
    },
    { name: "a single premium falls only on its due date", type: "life", data: { frequency: "single", next_due: "2026-04-01" }, from: "2026-01-01", to: "2026-12-31", dates: ["2026-04-01"] },
    { name: "a single premium outside the window", type: "life", data: { frequency: "single", next_due: "2025-04-01" }, from: "2026-01-01", to: "2026-12-31", dates: [] },
    { name: "an unknown frequency is yearly", type: "term", data: { frequency: "fortnightly", next_due: "2026-07-01" }, from: "2026-01-01", to: "2027-12-31", dates: ["2026-07-01", "2027-07-01"] },
    { name: "nothing without a next due date", type: "term", data: { frequency: "monthly" }, from: "2026-01-01", to: "2026-12-31", dates: [] },
  ])("$name", ({ type, data, from, to, dates }) => {
    expect(premiumDates(type, data, from, to)).toEqual(dates);
  });
});

describe("left over", () => {
  test.each([
    { amount: 0.4, text: { amount: "₹0", tail: "left over: income and outgoings matched" } },
    { amount: -0.4, text: { amount: "₹0", tail: "left over: income and outgoings matched" } },
    { amount: 12_500, text: { amount: "₹12,500", tail: "left over after spending and investing" } },
    { amount: -3_000, text: { amount: "₹3,000", tail: "more went out than came in this month" } },
  ])("$amount", ({ amount, text }) => {
    expect(leftOverText(amount, formatMoney)).toEqual(text);
  });
});
