import { describe, expect, test } from "vitest";
import { daysBetween } from "../../format";
import { type CashFlow, xirr } from "../maths";
import type { Track } from "../tracks";
import { growthBetween } from "./growthBetween";
import { loanFlows } from "./loanFlows";
import { monthEnd } from "./monthEnd";
import { monthEndPoints } from "./monthEndPoints";
import { monthEndSeries } from "./monthEndSeries";
import { monthlyChanges } from "./monthlyChanges";
import { tracksXirr, xirrEntries } from "./tracksXirr";
import { addLoanFlows, growthStart, yearlyGrowth } from "./yearlyGrowth";

/** A track worth its money put in so far, plus a steady gain per day since `from`. */
function track(money: CashFlow[], parts: Partial<Track> = {}, gainPerDay = 0, from = "2000-01-01"): Track {
  return {
    key: parts.key ?? "t",
    label: parts.label ?? "Track",
    bucket: "mf_equity",
    memberId: 1,
    estimated: false,
    liability: false,
    value: (date) =>
      money.filter((item) => item.date <= date).reduce((sum, item) => sum + item.amount, 0) + Math.max(0, daysBetween(from, date)) * gainPerDay,
    money,
    ...parts,
  };
}

describe("modified Dietz", () => {
  test.each([
    { name: "a deposit on the first day counts almost fully", date: "2025-01-02", base: 100_000 * (30 / 31) },
    { name: "a deposit on the last day has weight 0", date: "2025-02-01", base: 0 },
  ])("$name", ({ date, base }) => {
    const deposit = { date, amount: 100_000 };
    const grown = track([deposit], { value: (on) => (on >= date ? 110_000 : 0) });
    const stats = growthBetween([grown], "2025-01-01", "2025-02-01");
    expect(stats).toMatchObject({ start: 0, end: 110_000, added: 100_000, withdrawn: 0, netIn: 100_000, growth: 10_000 });
    if (base > 1) expect(stats.ret).toBeCloseTo(10_000 / base);
    else expect(stats.ret).toBeNull();
  });

  test("money on the period's first date belongs to the period before; withdrawals count as positive", () => {
    const stats = growthBetween([track([{ date: "2025-01-01", amount: 500 }, { date: "2025-01-10", amount: -200 }])], "2025-01-01", "2025-01-31");
    expect(stats).toMatchObject({ start: 500, end: 300, added: 0, withdrawn: 200, netIn: -200, growth: 0 });
  });

  test("a base of a rupee or less gives no return", () => {
    expect(growthBetween([track([{ date: "2024-12-01", amount: 1 }])], "2025-01-01", "2025-02-01").ret).toBeNull();
  });
});

describe("years", () => {
  const savings = track([{ date: "2023-06-01", amount: 100_000 }], {}, 10, "2023-06-01");

  test("financial years up to 15 May 2025: the last is FY 2025-26 so far", () => {
    const rows = yearlyGrowth([savings], "fy", "2025-05-15");
    expect(rows.map((row) => [row.label, row.a, row.b, row.partial])).toEqual([
      ["FY 2023-24", "2023-03-31", "2024-03-31", false],
      ["FY 2024-25", "2024-03-31", "2025-03-31", false],
      ["FY 2025-26", "2025-03-31", "2025-05-15", true],
    ]);
    expect(rows[0]).toMatchObject({ year: 2023, start: 0, added: 100_000 });
    expect(rows[2].growth).toBeCloseTo(45 * 10);
  });

  test("calendar years, at most the number asked for, liabilities left out", () => {
    const loan = track([{ date: "2010-01-01", amount: 1 }], { liability: true });
    const rows = yearlyGrowth([savings, loan], "calendar", "2025-05-15", 2);
    expect(rows.map((row) => [row.label, row.a, row.b, row.partial])).toEqual([
      ["2024", "2023-12-31", "2024-12-31", false],
      ["2025", "2024-12-31", "2025-05-15", true],
    ]);
  });

  test("loans by year: borrowed, repaid and what was saved besides", () => {
    const loan = track([{ date: "2024-05-01", amount: 500_000 }], {
      liability: true,
      value: (date) => (date < "2024-05-01" ? 0 : date < "2025-01-01" ? 500_000 : 450_000),
    });
    const [row] = addLoanFlows(yearlyGrowth([savings], "fy", "2025-03-31").slice(1), [loan]);
    expect(row).toMatchObject({ owedStart: 0, owedEnd: 450_000, borrowed: 500_000, repaid: 50_000 });
    expect(row.nwEnd).toBeCloseTo(row.end - 450_000);
    expect(row.saved).toBeCloseTo(row.netIn - 500_000 + 50_000);
  });

  test("interest added to a loan is a cost in what the money earned, never a negative repayment", () => {
    // An education loan in its study period: ₹15 L paid out, ₹77,614 of interest added by the year's end.
    const loan = track([{ date: "2024-05-01", amount: 1_500_000 }], {
      liability: true,
      value: (date) => (date < "2024-05-01" ? 0 : date < "2025-01-01" ? 1_500_000 : 1_577_614),
    });
    const [assetsOnly] = yearlyGrowth([savings], "fy", "2025-03-31").slice(1);
    const [row] = addLoanFlows([assetsOnly], [loan]);
    expect(row).toMatchObject({ borrowed: 1_500_000, repaid: 0, interestAdded: 77_614 });
    expect(row.saved).toBeCloseTo(row.netIn - 1_500_000);
    expect(row.growth).toBeCloseTo(assetsOnly.growth - 77_614);
    expect(row.nwStart + row.saved + row.growth).toBeCloseTo(row.nwEnd);
  });

  test("each loan is read on its own: one's added interest does not shrink another's repayment", () => {
    const home = track([], { key: "home", liability: true, value: (date) => (date < "2024-06-01" ? 500_000 : 450_000) });
    const study = track([], { key: "study", liability: true, value: (date) => (date < "2024-06-01" ? 300_000 : 310_000) });
    const [row] = addLoanFlows(yearlyGrowth([savings], "fy", "2025-03-31").slice(1), [home, study]);
    expect(row).toMatchObject({ repaid: 50_000, interestAdded: 10_000, owedStart: 800_000, owedEnd: 760_000 });
  });
});

describe("what loans did in a period", () => {
  test.each([
    { case: "nothing owed", start: 0, netIn: 0, end: 0, flows: { borrowed: 0, repaid: 0, interestAdded: 0 } },
    { case: "principal repaid", start: 500_000, netIn: 0, end: 450_000, flows: { borrowed: 0, repaid: 50_000, interestAdded: 0 } },
    { case: "borrowed, part repaid", start: 0, netIn: 500_000, end: 480_000, flows: { borrowed: 500_000, repaid: 20_000, interestAdded: 0 } },
    { case: "interest added", start: 1_500_000, netIn: 0, end: 1_577_614, flows: { borrowed: 0, repaid: 0, interestAdded: 77_614 } },
    { case: "a payout and interest added", start: 0, netIn: 300_000, end: 310_000, flows: { borrowed: 300_000, repaid: 0, interestAdded: 10_000 } },
  ])("$case", ({ start, netIn, end, flows }) => {
    expect(loanFlows({ start, netIn, end })).toEqual(flows);
  });
});

describe("month ends", () => {
  test.each([
    { date: "2024-02-10", end: "2024-02-29" },
    { date: "2025-02-10", end: "2025-02-28" },
    { date: "2025-12-31", end: "2025-12-31" },
  ])("the month of $date ends on $end", ({ date, end }) => {
    expect(monthEnd(date)).toBe(end);
  });

  test("from 10 January to 20 March: 31 January, the end of February and 20 March", () => {
    const assets = track([
      { date: "2024-01-05", amount: 1000 },
      { date: "2024-02-10", amount: 500 },
      { date: "2024-03-20", amount: 250 },
    ]);
    const loan = track([], { liability: true, value: () => 300 });
    expect(monthEndSeries([assets, loan], "2024-01-10", "2024-03-20")).toEqual([
      { date: "2024-01-31", assets: 1000, liabilities: 300, invested: 1000 },
      { date: "2024-02-29", assets: 1500, liabilities: 300, invested: 1500 },
      { date: "2024-03-20", assets: 1750, liabilities: 300, invested: 1750 },
    ]);
  });

  const money = [
    { date: "2023-12-15", amount: 100 },
    { date: "2024-01-31", amount: 200 },
    { date: "2024-02-01", amount: 50 },
    { date: "2024-02-29", amount: 25 },
    { date: "2024-03-20", amount: 10 },
    { date: "2024-03-21", amount: 5 },
  ];
  test.each([
    ["in date order", money],
    ["in any other order", [...money].reverse()],
  ])("money %s counts in the step it falls in: after one point, up to the next", (_, list) => {
    expect(monthEndSeries([track(list)], "2024-01-10", "2024-03-20").map((point) => [point.date, point.invested])).toEqual([
      ["2024-01-31", 300],
      ["2024-02-29", 375],
      ["2024-03-20", 385],
    ]);
  });

  test("the history keeps each month's last point, dated at the month's end once the month is over", () => {
    const feed = [
      { date: "2025-04-03", nav: 10 },
      { date: "2025-04-28", nav: 12 },
      { date: "2025-04-15", nav: 11 },
      { date: "2025-05-30", nav: 13 },
      { date: "2025-06-12", nav: 14 },
    ];
    expect(monthEndPoints(feed, "2025-06-15")).toEqual([
      { date: "2025-04-30", value: 12 },
      { date: "2025-05-31", value: 13 },
      { date: "2025-06-12", value: 14 },
    ]);
  });
});

test("one return over many tracks", () => {
  const a = track([{ date: "2024-01-01", amount: 1000 }], { value: () => 1100 });
  const b = track([{ date: "2024-01-01", amount: 1000 }], { value: () => 1100 });
  expect(tracksXirr([a, b], "2025-01-01")).toBeCloseTo(1.1 ** (365 / 366) - 1, 6);
  expect(tracksXirr([], "2025-01-01")).toBeNull();
});

describe("a ledger with jewellery and bank balances: the return a spreadsheet's XIRR gives", () => {
  // From 31 March 2024 to 31 March 2025, 365 days: a fund bought for ₹1,00,000
  // on the first day, gold jewellery known only by its grams and a bank
  // balance, neither with any money on record.
  const from = "2024-03-31";
  const date = "2025-03-31";
  const fund = track([{ date: from, amount: 100_000 }], { key: "fund", value: (on) => (on >= date ? 110_000 : 100_000) });
  const jewellery = track([], { key: "gold", label: "Gold jewellery", bucket: "gold", value: (on) => (on >= date ? 240_000 : 200_000) });
  const balance = track([], { key: "bank", label: "Savings", bucket: "cash", value: () => 50_000 });
  // Opened in June: it first has a value at the end of that month.
  const opened = track([], { key: "new", label: "New account", bucket: "cash", value: (on) => (on >= "2024-06-15" ? 30_000 : 0) });

  test.each([
    // In on 31 Mar 2024: 1,00,000 + 2,00,000 + 50,000; held on 31 Mar 2025: 1,10,000 + 2,40,000 + 50,000.
    ["holdings without money enter at their value on the first day", [fund, jewellery, balance], [[from, -350_000], [date, 400_000]]],
    ["a holding first valued later enters at that month's end", [fund, opened], [[from, -100_000], ["2024-06-30", -30_000], [date, 140_000]]],
    ["a holding valued only on the date adds nothing", [fund, track([], { value: (on) => (on >= date ? 5_000 : 0) })], [[from, -100_000], [date, 110_000]]],
  ] as const)("%s", (_, tracks, flows) => {
    const byHand = xirr(flows.map(([on, amount]) => ({ date: on, amount })));
    expect(tracksXirr(tracks, date, from)).toBeCloseTo(byHand!, 10);
  });

  test("the first case is the plain yearly return, 4,00,000 ÷ 3,50,000 − 1, not 300 % of pure gain", () => {
    expect(tracksXirr([fund, jewellery, balance], date, from)).toBeCloseTo(400_000 / 350_000 - 1, 8);
  });

  test("what entered where", () => {
    expect(xirrEntries([fund, jewellery, opened], from, date).map((entry) => [entry.track.key, entry.date, entry.value])).toEqual([
      ["gold", from, 200_000],
      ["new", "2024-06-30", 30_000],
    ]);
  });

  test("a holding with only money taken out (jewellery sold) enters at its value too", () => {
    const sold = track([{ date: "2024-09-30", amount: -210_000 }], { value: (on) => (on >= "2024-09-30" ? 0 : 200_000) });
    expect(xirrEntries([sold], from, date).map((entry) => [entry.date, entry.value])).toEqual([[from, 200_000]]);
  });

  test.each([
    ["fy", "2021-04-10", "2021-03-31"],
    ["fy", "2021-02-10", "2020-03-31"],
    ["calendar", "2021-04-10", "2020-12-31"],
  ] as const)("the period starts with the year of the first money: %s basis, first money %s, from %s", (basis, first, start) => {
    expect(growthStart([track([{ date: first, amount: 1 }])], basis, "2025-06-01")).toBe(start);
  });
});

describe("months", () => {
  const asset = track([{ date: "2025-01-10", amount: 50_000 }], { key: "fund", label: "Alpha Fund" }, 0);
  const loan = track([{ date: "2025-01-05", amount: 200_000 }], {
    liability: true,
    value: (date) => (date < "2025-01-05" ? 0 : date < "2025-02-05" ? 200_000 : 190_000),
  });

  test("each month's change split into earnings, borrowing and new money; a month after the date ends the list", () => {
    const rows = monthlyChanges([asset], [loan], ["2025-01", "2025-02", "2025-03"], "2025-02-20", { "2025-02": { fromOther: 0 } });
    expect(rows.map((row) => [row.key, row.a, row.b, row.partial])).toEqual([
      ["2025-01", "2024-12-31", "2025-01-31", false],
      ["2025-02", "2025-01-31", "2025-02-20", true],
    ]);
    expect(rows[0]).toMatchObject({ borrowed: 200_000, repaid: 0, newMoney: 50_000 - 200_000, nwStart: 0, nwEnd: 50_000 - 200_000 });
    expect(rows[1]).toMatchObject({ borrowed: 0, repaid: 10_000, newMoney: 10_000, fromIncome: 10_000, notFromIncome: 0, change: 10_000 });
  });

  test("a month whose loan grew by its interest: nothing repaid, the interest lowers what was earned", () => {
    const growing = track([{ date: "2025-01-05", amount: 200_000 }], {
      liability: true,
      value: (date) => (date < "2025-01-05" ? 0 : date < "2025-02-05" ? 200_000 : 201_500),
    });
    const [, february] = monthlyChanges([asset], [growing], ["2025-01", "2025-02"], "2025-02-28");
    expect(february).toMatchObject({ repaid: 0, interestAdded: 1_500, newMoney: 0, earned: -1_500, change: -1_500 });
  });

  test.each([
    { name: "no income record", income: undefined, fromIncome: 0 },
    { name: "money from elsewhere", income: { "2025-01": { fromOther: 30_000 } }, fromIncome: 20_000 },
    { name: "more from elsewhere than was saved", income: { "2025-01": { fromOther: 90_000 } }, fromIncome: 0 },
  ])("new money from income with $name", ({ income, fromIncome }) => {
    const [row] = monthlyChanges([asset], [], ["2025-01"], "2025-06-30", income);
    expect(row).toMatchObject({ newMoney: 50_000, fromIncome, notFromIncome: 50_000 - fromIncome });
  });

  test("holdings priced from a month end more than 10 days old are named", () => {
    const priced = track([{ date: "2024-12-01", amount: 100 }], {
      label: "Old price",
      priceDate: (date) => (date >= "2025-01-01" ? "2024-12-31" : null),
    });
    const unpriced = track([{ date: "2024-12-01", amount: 100 }], { label: "No history" });
    const [row] = monthlyChanges([priced, unpriced, { ...priced, label: "Worth nothing", value: () => 0 }], [], ["2025-01"], "2025-06-30");
    expect(row.stale).toEqual(["Old price"]);
  });
});
