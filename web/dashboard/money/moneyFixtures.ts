// Small ledgers for the money model's tests: tracks worth the money put into
// them, salaries and SIP plans.
import type { CashFlow, IncomeRecord, SipPlan, Track } from "../../finance";
import type { MoneySip } from "./moneyTypes";

export function flowTrack(key: string, money: CashFlow[], parts: Partial<Track> = {}): Track {
  return {
    key,
    label: parts.label ?? key,
    bucket: "mf_equity",
    memberId: 1,
    estimated: false,
    liability: false,
    value: (date) => money.filter((item) => item.date <= date).reduce((sum, item) => sum + item.amount, 0),
    money,
    ...parts,
  };
}

/** One amount on the same day of each month from `first` (YYYY-MM-DD) for `count` months. */
export function monthlyFlows(first: string, count: number, amount: number): CashFlow[] {
  const [year, month, day] = first.split("-").map(Number);
  return Array.from({ length: count }, (_, i) => {
    const months = year * 12 + month - 1 + i;
    const date = `${Math.floor(months / 12)}-${String((months % 12) + 1).padStart(2, "0")}-${String(day).padStart(2, "0")}`;
    return { date, amount };
  });
}

export function salary(amount: number, start: string, parts: Partial<IncomeRecord> = {}): IncomeRecord {
  return {
    id: 1, memberId: 1, kind: "salary", name: "Salary", amount, frequency: "monthly",
    start, end: null, raises: [], overrides: {}, meta: {}, ...parts,
  };
}

export function sipOn(key: string, amount: number, start: string, parts: Partial<SipPlan> = {}): MoneySip {
  const [instrumentId, memberId] = key.split(":").map(Number);
  const plan: SipPlan = {
    id: 1, instrumentId, memberId, folio: null, amount, frequency: "monthly", day: Number(start.slice(8, 10)),
    start, end: null, status: "active", generatedThrough: null, stepUp: 0, ...parts,
  };
  return { key, label: "Alpha Flexi Cap", plan };
}
