// A SIP plan: a standing order to buy a holding for a fixed amount on a
// fixed day, kept as a `sips` row.
import { parseJsonObject } from "../../data";
import { toNumber } from "../maths";

export type SipFrequency = "monthly" | "quarterly" | "weekly";
export type SipStatus = "active" | "paused" | "stopped";

export type SipPlan = {
  id: number;
  instrumentId: number;
  memberId: number;
  folio: string | null;
  /** Rupees per instalment before any step-up. */
  amount: number;
  frequency: SipFrequency;
  /** Day of the month (monthly and quarterly plans). */
  day: number;
  start: string;
  end: string | null;
  status: SipStatus;
  /** The date up to which instalments were written. */
  generatedThrough: string | null;
  /** Yearly rise of the amount as a fraction (0.1 = 10 %). */
  stepUp: number;
};

/** The columns of a `sips` row that a plan reads. */
export type SipRow = {
  id: number;
  instrument_id: number;
  member_id: number;
  folio: string | null;
  amount: unknown;
  frequency: string | null;
  day: unknown;
  start: string;
  end_date: string | null;
  status: string | null;
  generated_through: string | null;
  data: string | null;
};

export const sipFrequencyOptions: readonly { value: SipFrequency; label: string }[] = [
  { value: "monthly", label: "Monthly" },
  { value: "quarterly", label: "Quarterly" },
  { value: "weekly", label: "Weekly" },
];

const frequencies: readonly string[] = ["monthly", "quarterly", "weekly"];
const statuses: readonly string[] = ["active", "paused", "stopped"];

export function toSipPlan(row: SipRow): SipPlan {
  return {
    id: row.id,
    instrumentId: row.instrument_id,
    memberId: row.member_id,
    folio: row.folio,
    amount: toNumber(row.amount),
    frequency: frequencies.includes(row.frequency ?? "") ? (row.frequency as SipFrequency) : "monthly",
    day: toNumber(row.day) || 1,
    start: row.start,
    end: row.end_date,
    status: statuses.includes(row.status ?? "") ? (row.status as SipStatus) : "active",
    generatedThrough: row.generated_through,
    stepUp: toNumber(parseJsonObject(row.data).stepUp),
  };
}
