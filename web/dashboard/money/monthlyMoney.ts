// Where each month's income went. Past months come from the money the
// holdings actually received and paid; months after the current one are
// projected from SIPs, regular investing, income and dues, with the typical
// month's spending.
import {
  datedAfterUpTo,
  growthBetween,
  incomeByMonth,
  type IncomeRecord,
  type MonthIncomeItem,
  sipAmountOn,
  sipDates,
  type Track,
} from "../../finance";
import { addDays, addMonths } from "../../format";
import { holdingEntries, holdingSums } from "./holdingEntries";
import { medianOf } from "./medianOf";
import type { MoneyHolding, MoneyItem, MoneySip, MonthRecord } from "./moneyTypes";
import { monthShift, isRegularInvestment, regularMonthlyAmount, type TrackCash, trackCash } from "./trackCash";

export type MonthlyMoneyInput = {
  tracks: readonly Track[];
  incomes: readonly IncomeRecord[];
  holdings: readonly MoneyHolding[];
  /** YYYY-MM, in order. */
  months: readonly string[];
  asOf: string;
  /** Track keys of payroll accounts (EPF), whose credits came out of salary. */
  payroll: readonly string[];
  sips?: readonly MoneySip[];
};

type Model = {
  input: MonthlyMoneyInput;
  assets: Track[];
  cash: TrackCash[];
  liabilities: Track[];
  currentMonth: string;
};

// Spending is typical when judged over up to six finished months, from at least three.
const typicalWindow = 6;
const typicalMinimum = 3;

const monthEndOf = (month: string) => addDays(addMonths(`${month}-01`, 1), -1);

function emptyRecord(key: string, a: string, b: string): MonthRecord {
  return {
    key, a, b,
    income: 0, takenOut: 0, sip: 0, lump: 0, emiInterest: 0, emiPrincipal: 0, premiums: 0, loanTaken: 0,
    spent: 0, fromOther: 0, saved: 0, growth: null, projected: false, partial: false, items: [], incomeItems: [],
  };
}

const withIncome = (items: MoneyItem[], incomeItems: readonly MonthIncomeItem[]): MoneyItem[] => [
  ...items,
  ...incomeItems.map((item): MoneyItem => ({ label: item.name, amount: item.amount, kind: "income" })),
];

function pastMonth(model: Model, key: string): MonthRecord {
  const { input } = model;
  const first = `${key}-01`;
  const a = addDays(first, -1);
  const partial = key === model.currentMonth;
  const b = partial ? input.asOf : monthEndOf(key);
  const record = emptyRecord(key, a, b);
  record.partial = partial;

  const monthIncome = incomeByMonth([...input.incomes], [key], monthEndOf(key))[key];
  const incomeItems = [...monthIncome.items];
  let income = monthIncome.total;

  const items = holdingEntries(input.holdings, first, b);
  Object.assign(record, holdingSums(items));

  const fromSalary = input.incomes.length > 0;
  for (const cash of model.cash) {
    const { track } = cash;
    const payroll = input.payroll.includes(track.key);
    const [from, to] = datedAfterUpTo(cash.flows, a, b);
    for (const flow of cash.flows.slice(from, to)) {
      if (flow.amount < 0) {
        record.takenOut -= flow.amount;
        items.push({ label: track.label, amount: -flow.amount, kind: "out", date: flow.date });
        continue;
      }
      if (payroll && fromSalary) {
        const name = `${track.label} · from salary`;
        incomeItems.push({ id: 0, name, kind: "salary", memberId: track.memberId, amount: flow.amount, corrected: false });
        income += flow.amount;
      }
      const kind = isRegularInvestment(cash, flow.date, flow.amount) ? "sip" : "lump";
      record[kind] += flow.amount;
      items.push({ label: track.label, amount: flow.amount, kind, date: flow.date });
    }
  }
  for (const track of model.liabilities) {
    for (const flow of track.money) {
      if (flow.amount > 0 && flow.date > a && flow.date <= b) {
        record.loanTaken += flow.amount;
        items.push({ label: `Loan taken · ${track.label}`, amount: flow.amount, kind: "loan", date: flow.date });
      }
    }
  }

  record.income = income;
  // The current month counts only the income already paid, and the payroll credits sit among the investments.
  const netIncome = partial ? incomeByMonth([...input.incomes], [key], input.asOf)[key].total : income;
  const net =
    netIncome + record.takenOut + record.loanTaken -
    record.sip - record.lump - record.emiInterest - record.emiPrincipal - record.premiums;
  record.spent = Math.max(0, net);
  record.fromOther = Math.max(0, -net);
  record.saved = record.sip + record.lump - record.takenOut + record.emiPrincipal;
  record.growth = growthBetween(model.assets, a, b).growth;
  record.incomeItems = incomeItems;
  record.items = withIncome(items, incomeItems);
  return record;
}

function futureMonth(model: Model, key: string): MonthRecord {
  const { input } = model;
  const first = `${key}-01`;
  const end = monthEndOf(key);
  const record = emptyRecord(key, addDays(first, -1), end);
  record.projected = true;

  const monthIncome = incomeByMonth([...input.incomes], [key], end)[key];
  const items = holdingEntries(input.holdings, first, end);
  Object.assign(record, holdingSums(items));

  for (const cash of model.cash) {
    const amount = regularMonthlyAmount(cash, model.currentMonth);
    if (amount > 0) {
      record.sip += amount;
      items.push({ label: cash.track.label, amount, kind: "sip" });
    }
  }
  for (const sip of input.sips ?? []) {
    if (sip.plan.status !== "active") continue;
    for (const date of sipDates(sip.plan, first, end)) {
      const amount = sipAmountOn(sip.plan, date);
      record.sip += amount;
      items.push({ label: `SIP · ${sip.label}`, amount, kind: "sip", date });
    }
  }

  record.income = monthIncome.total;
  record.incomeItems = monthIncome.items;
  record.items = withIncome(items, monthIncome.items);
  return record;
}

function buildModel(input: MonthlyMoneyInput): Model {
  const assets = input.tracks.filter((track) => !track.liability);
  return {
    input,
    assets,
    cash: assets.map((track) => trackCash(track, input.sips ?? [])),
    liabilities: input.tracks.filter((track) => track.liability),
    currentMonth: input.asOf.slice(0, 7),
  };
}

/** The median spend of finished months with income: the recent ones given, else the six before the current month. */
function typicalSpend(model: Model, records: readonly MonthRecord[]): number {
  const spends = (list: readonly MonthRecord[]) => list.filter((record) => record.income > 0).map((record) => record.spent);
  const finished = records.filter((record) => !record.projected && !record.partial);
  const recent = spends(finished).slice(-typicalWindow);
  if (recent.length >= typicalMinimum) return medianOf(recent);
  const before = Array.from({ length: typicalWindow }, (_, i) => monthShift(model.currentMonth, i - typicalWindow));
  return medianOf(spends(before.map((key) => pastMonth(model, key))));
}

export function monthlyMoney(input: MonthlyMoneyInput): MonthRecord[] {
  const model = buildModel(input);
  const records = input.months.map((key) => (key > model.currentMonth ? futureMonth(model, key) : pastMonth(model, key)));
  if (!records.some((record) => record.projected)) return records;
  const typical = typicalSpend(model, records);
  for (const record of records) {
    if (!record.projected) continue;
    const room = record.income - record.emiInterest - record.premiums - record.sip - record.emiPrincipal;
    record.spent = Math.max(0, Math.min(typical, room));
    record.saved = record.income - record.spent - record.emiInterest - record.premiums;
  }
  return records;
}
