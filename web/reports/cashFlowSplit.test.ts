// The cash-flow page's split of a month, end to end through the real track
// builders, the money model and the month changes: a family that lives on a
// salary and the rent of a let flat, and pays a SIP and a home loan's EMI.
import { describe, expect, test } from "vitest";
import { monthlyMoney } from "../dashboard";
import {
  assetTrack,
  defaultSchemeRates,
  type IncomeRecord,
  loanPaymentsBetween,
  monthlyChanges,
  positionTrack,
  type PropertyInput,
  type TrackContext,
} from "../finance";
import { fromIncomeNote, incomeStillToCome } from "./wealthMovedNotes";

const asOf = "2026-12-17";
const context: TrackContext = { asOf, fxAt: () => 1, goldAt: () => null, rates: {}, defaultRates: defaultSchemeRates };

const income = (id: number, kind: string, name: string, amount: number, parts: Partial<IncomeRecord> = {}): IncomeRecord => ({
  id,
  memberId: 1,
  kind,
  name,
  amount,
  frequency: "monthly",
  start: "2026-01-01",
  end: null,
  raises: [],
  overrides: {},
  meta: {},
  ...parts,
});
const salary = income(1, "salary", "Salary · Infosys", 276_000);
const rent = income(2, "rent", "Rent · Baner flat", 34_000, { meta: { property_id: 7 } });

const flat: PropertyInput = {
  share: 1,
  entries: [{ id: 1, asset_id: 7, date: "2021-03-10", kind: "purchase", amount: 6_500_000, data: { changes: [], overrides: {} } }],
  values: [{ asset_id: 7, date: "2026-06-30", value: 9_000_000 }],
  loans: [],
  rents: [rent],
  kind: "apartment",
  use: "let_out",
  completedOn: null,
  fmv2001: null,
};
const loanData = { principal: 4_000_000, rate: 8.5, start: "2021-04-05", months: 240 };

// A SIP of ₹10,000 on the 10th of every month of the year, bought at ₹100 a unit.
const sipDates = Array.from({ length: 12 }, (_, i) => `2026-${String(i + 1).padStart(2, "0")}-10`).filter((date) => date <= asOf);
const fund = positionTrack(
  {
    key: "1:1",
    label: "Parag Parikh Flexi Cap Fund - Direct Growth",
    bucket: "mf_equity",
    memberId: 1,
    currency: "INR",
    transactions: sipDates.map((date) => ({ date, units: 100, amount: 10_000, price: 100, type: "buy" })),
    history: null,
    latest: null,
  },
  () => 1,
);
const property = assetTrack(
  { id: 7, type: "real_estate", name: "Baner flat", memberId: 1, currency: "INR", closed: false, data: { _property: flat } },
  context,
)!;
const loan = assetTrack({ id: 8, type: "loan", name: "Home loan", memberId: 1, currency: "INR", closed: false, data: loanData }, context)!;

const months = ["2026-10", "2026-11", "2026-12"];
const money = monthlyMoney({
  tracks: [fund, property, loan],
  incomes: [salary, rent],
  holdings: [{ id: 8, type: "loan", name: "Home loan", institution: "HDFC Bank", data: loanData }],
  months,
  asOf,
  payroll: [],
});
const flows = Object.fromEntries(money.map((month) => [month.key, month]));
const rows = monthlyChanges([fund, property], [loan], months, asOf, flows);

describe("a month with a salary, a let flat's rent, a SIP and an EMI", () => {
  const november = rows.find((row) => row.key === "2026-11")!;
  const record = flows["2026-11"];
  const principal = loanPaymentsBetween(loanData, "2026-11-01", "2026-11-30").reduce((sum, row) => sum + row.principal, 0);

  test("the rent is income once, and nothing is taken out of the flat", () => {
    expect(principal).toBeGreaterThan(0);
    expect(record.income).toBe(276_000 + 34_000);
    expect(record.takenOut).toBe(0);
    expect(record.incomeItems.map((item) => [item.name, item.amount])).toEqual([
      ["Salary · Infosys", 276_000],
      ["Rent · Baner flat", 34_000],
    ]);
    expect(november.withdrawn).toBe(0);
  });

  test("from income is what went into the SIP and the loan's principal; nothing comes from elsewhere", () => {
    expect(record.sip).toBe(10_000);
    expect(record.emiPrincipal).toBeCloseTo(principal, 6);
    expect(november.newMoney).toBeCloseTo(10_000 + principal, 6);
    expect(november.fromIncome).toBeCloseTo(10_000 + principal, 6);
    expect(november.notFromIncome).toBeCloseTo(0, 6);
    // The flat's value did not move and the rent is not counted as its earnings: the month's change is all new money.
    expect(november.earned).toBeCloseTo(0, 6);
    expect(november.change).toBeCloseTo(november.newMoney, 6);
  });

  test("every month adds up: change = earned + from income + not from income", () => {
    for (const row of rows) expect(row.earned + row.fromIncome + row.notFromIncome).toBeCloseTo(row.change, 6);
  });
});

describe("this month's income isn't all in yet", () => {
  const december = rows.find((row) => row.key === "2026-12")!;
  const noneYet = { ...december, fromIncome: 0 };

  test.each([
    { name: "every income paid on the 1st", incomes: [salary, rent], asOf: "2026-12-17", toCome: false },
    { name: "a rent paid on the 20th", incomes: [salary, income(3, "rent", "Rent", 34_000, { start: "2026-01-20" })], asOf: "2026-12-17", toCome: true },
    { name: "a quarterly income not due this month", incomes: [income(4, "other", "Interest", 9_000, { start: "2026-01-25", frequency: "quarterly" })], asOf: "2026-12-17", toCome: false },
    { name: "a salary due tomorrow", incomes: [income(5, "salary", "Salary", 90_000, { start: "2026-01-18" })], asOf: "2026-12-17", toCome: true },
  ])("$name", ({ incomes, asOf: today, toCome }) => {
    expect(incomeStillToCome(incomes, "2026-12", today)).toBe(toCome);
    const note = fromIncomeNote(noneYet, flows["2026-12"], true, incomeStillToCome(incomes, "2026-12", today));
    expect(note === "this month's income isn't all in yet").toBe(toCome);
  });

  test("December so far: the SIP and the principal came from income", () => {
    expect(december.partial).toBe(true);
    expect(december.fromIncome).toBeGreaterThan(10_000);
    expect(fromIncomeNote(december, flows["2026-12"], true, incomeStillToCome([salary, rent], "2026-12", asOf))).toBe("SIPs and loan principal");
  });
});
