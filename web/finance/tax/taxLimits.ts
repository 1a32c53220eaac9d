// The rupee limits of the deductions the tax planner fills, and the yearly
// interest above which a bank deducts tax at source.
import { daysBetween } from "../../shell/format";
import { fyEndDate } from "../maths";

export const taxLimits = {
  c80: 150_000,
  d80: 25_000,
  d80Senior: 50_000,
  nps: 50_000,
  tds: 50_000,
  tdsSenior: 100_000,
} as const;

/** Interest a year from one bank above which TDS is deducted; raised from FY 2025. */
export function tdsThresholdFor(fy: number, senior: boolean): number {
  if (fy < 2025) return senior ? 50_000 : 40_000;
  return senior ? taxLimits.tdsSenior : taxLimits.tds;
}

/** 60 or older (years as days ÷ 365) on the last day of the financial year; false without a date of birth. */
export function isSeniorInFy(dob: string | null | undefined, fy: number): boolean {
  if (!dob) return false;
  const days = daysBetween(dob, fyEndDate(fy));
  return Number.isFinite(days) && days / 365 >= 60;
}
