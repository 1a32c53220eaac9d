// A loan's schedule grouped by financial year or by period, for its tables.
import { addDays, addMonths } from "../../format";
import { fyOf, roughMonths, type StoredData, sumOf } from "../maths";
import { loanSchedule } from "./loanSchedule";
import { isPaymentRow, type ScheduleRow } from "./scheduleRow";

export type ScheduleGrain = "month" | "quarter" | "year";

export type LoanFyGroup = {
  fy: number;
  /** Instalments and pre-EMI interest paid. */
  emis: number;
  interest: number;
  /** Principal of the instalments. */
  principal: number;
  prepaid: number;
  drawn: number;
  balance: number;
  rows: ScheduleRow[];
};

export type LoanPeriodGroup = {
  key: string;
  start: string;
  end: string;
  /** Interest with its GST. */
  interest: number;
  principal: number;
  prepaid: number;
  balance: number;
};

/** Runs of neighbouring rows that share a key, in order. */
function runs(rows: readonly ScheduleRow[], keyOf: (row: ScheduleRow) => string): { key: string; rows: ScheduleRow[] }[] {
  const groups: { key: string; rows: ScheduleRow[] }[] = [];
  for (const row of rows) {
    const key = keyOf(row);
    const last = groups.at(-1);
    if (last && last.key === key) last.rows.push(row);
    else groups.push({ key, rows: [row] });
  }
  return groups;
}

const principalOf = (rows: ScheduleRow[], kind: ScheduleRow["kind"]) => sumOf(rows.filter((r) => r.kind === kind), (r) => r.principal);

export function loanScheduleByFy(data: StoredData): LoanFyGroup[] {
  return runs(loanSchedule(data), (row) => String(fyOf(row.date))).map(({ key, rows }) => ({
    fy: Number(key),
    emis: sumOf(rows.filter((r) => r.kind === "emi" || r.kind === "interest"), (r) => r.emi),
    interest: sumOf(rows.filter(isPaymentRow), (r) => r.interest),
    principal: principalOf(rows, "emi"),
    prepaid: principalOf(rows, "prepayment"),
    drawn: sumOf(rows.filter((r) => r.kind === "payout"), (r) => r.drawn ?? 0),
    balance: rows[rows.length - 1].balance,
    rows,
  }));
}

/** Months for a schedule of up to two years, quarters up to seven, else financial years. */
export function scheduleGrain(data: StoredData): ScheduleGrain {
  const rows = loanSchedule(data);
  if (rows.length === 0) return "year";
  const months = roughMonths(rows[0].date, rows[rows.length - 1].date) + 1;
  return months <= 24 ? "month" : months <= 84 ? "quarter" : "year";
}

function periodOf(date: string, grain: ScheduleGrain): { key: string; start: string; end: string } {
  if (grain === "year") {
    const fy = fyOf(date);
    return { key: String(fy), start: `${fy}-04-01`, end: `${fy + 1}-03-31` };
  }
  const year = date.slice(0, 4);
  if (grain === "quarter") {
    const quarter = Math.floor((Number(date.slice(5, 7)) - 1) / 3) + 1;
    const start = `${year}-${String(quarter * 3 - 2).padStart(2, "0")}-01`;
    return { key: `${year}-Q${quarter}`, start, end: addDays(addMonths(start, 3), -1) };
  }
  const start = `${date.slice(0, 7)}-01`;
  return { key: date.slice(0, 7), start, end: addDays(addMonths(start, 1), -1) };
}

export function loanScheduleByPeriod(data: StoredData, grain: ScheduleGrain): LoanPeriodGroup[] {
  return runs(loanSchedule(data), (row) => periodOf(row.date, grain).key).map(({ rows }) => ({
    ...periodOf(rows[0].date, grain),
    interest: sumOf(rows.filter(isPaymentRow), (r) => r.interest + (r.gst ?? 0)),
    principal: principalOf(rows, "emi"),
    prepaid: principalOf(rows, "prepayment"),
    balance: rows[rows.length - 1].balance,
  }));
}
