// A row of the `income` table read as a record: its amount after raises,
// the dates it pays on, and the user's corrections of single months.
import { isJsonObject, parseJsonObject, type JsonObject } from "../../data";
import { scheduleDates, storedList, toNumber } from "../maths";

export type IncomeRaise = { from: string; amount: number };

export type IncomeRecord = {
  id: number;
  memberId: number | null;
  kind: string;
  name: string;
  /** Per occurrence. */
  amount: number;
  frequency: string;
  start: string;
  end: string | null;
  raises: IncomeRaise[];
  /** "YYYY-MM" → the amount of that month; 0 skips it. */
  overrides: Record<string, unknown>;
  /** The whole parsed `data`. */
  meta: JsonObject;
};

export type IncomeRow = {
  id: number;
  member_id: number | null;
  kind: string;
  name: string;
  amount: unknown;
  frequency: string | null;
  start: string;
  end_date: string | null;
  data: string | JsonObject | null;
};

export const incomeKinds = [
  { value: "salary", label: "Salary" },
  { value: "bonus", label: "Bonus" },
  { value: "rent", label: "Rent" },
  { value: "pension", label: "Pension" },
  { value: "business", label: "Business / freelance" },
  { value: "other", label: "Other" },
];

export const incomeFrequencies = [
  { value: "monthly", label: "Monthly" },
  { value: "quarterly", label: "Quarterly" },
  { value: "half-yearly", label: "Half-yearly" },
  { value: "yearly", label: "Yearly" },
  { value: "once", label: "One-off" },
];

export function incomeFromRow(row: IncomeRow): IncomeRecord {
  const meta = isJsonObject(row.data) ? row.data : parseJsonObject(row.data);
  return {
    id: row.id,
    memberId: row.member_id,
    kind: row.kind,
    name: row.name,
    amount: toNumber(row.amount),
    frequency: row.frequency || "monthly",
    start: row.start,
    end: row.end_date || null,
    raises: storedList(meta.raises)
      .filter((raise) => raise.from)
      .map((raise) => ({ from: String(raise.from), amount: toNumber(raise.amount) })),
    overrides: isJsonObject(meta.overrides) ? meta.overrides : {},
    meta,
  };
}

/** The row the record was read from, as an edit compares it with the row stored now. */
export function incomeRowOf(record: IncomeRecord): IncomeRow & { data: JsonObject } {
  return {
    id: record.id,
    member_id: record.memberId,
    kind: record.kind,
    name: record.name,
    amount: record.amount,
    frequency: record.frequency,
    start: record.start,
    end_date: record.end,
    data: record.meta,
  };
}

export function incomeMeta(record: IncomeRecord | null | undefined): JsonObject {
  return record?.meta ?? {};
}

/** The amount after the latest raise on or before the date (the later of two raises of one date). */
export function incomeAmountOn(record: Pick<IncomeRecord, "amount" | "raises">, date: string): number {
  let amount = record.amount;
  let latest = "";
  for (const raise of record.raises) {
    if (raise.from <= date && raise.from >= latest) {
      amount = raise.amount;
      latest = raise.from;
    }
  }
  return amount;
}

/** The dates the income pays on up to `until` (or its end, when earlier). */
export function incomeDates(record: Pick<IncomeRecord, "start" | "end" | "frequency">, until: string): string[] {
  const last = record.end && record.end < until ? record.end : until;
  if (!record.start || record.start > last) return [];
  if (record.frequency === "once") return [record.start];
  return scheduleDates(record.start, record.frequency, last);
}

/** A month's amount: the user's correction when there is one, else what its dates paid. */
export function incomeForMonth(record: IncomeRecord, month: string, until: string): number {
  if (Object.hasOwn(record.overrides, month)) return toNumber(record.overrides[month]);
  // "-31" closes every month when dates compare as text.
  const monthEnd = `${month}-31`;
  return incomeDates(record, until < monthEnd ? until : monthEnd)
    .filter((date) => date.startsWith(`${month}-`))
    .reduce((total, date) => total + incomeAmountOn(record, date), 0);
}

export type MonthIncomeItem = {
  id: number;
  name: string;
  kind: string;
  memberId: number | null;
  amount: number;
  /** The month has a correction. */
  corrected: boolean;
};

export type MonthIncome = { total: number; items: MonthIncomeItem[] };

/** The family's income by month; an item of 0 is kept only when the user set it. */
export function incomeByMonth(records: IncomeRecord[], months: string[], until: string): Record<string, MonthIncome> {
  const byMonth: Record<string, MonthIncome> = {};
  for (const month of months) {
    const items = records
      .map((record) => ({
        id: record.id,
        name: record.name,
        kind: record.kind,
        memberId: record.memberId,
        amount: incomeForMonth(record, month, until),
        corrected: Object.hasOwn(record.overrides, month),
      }))
      .filter((item) => item.amount !== 0 || item.corrected);
    byMonth[month] = { total: items.reduce((total, item) => total + item.amount, 0), items };
  }
  return byMonth;
}
