// The rupee limits of the deductions the tax planner fills, and the yearly
// interest above which a bank deducts tax at source.
import { ageOn, fyEndDate, SENIOR_AGE } from "../maths";
import { addDays } from "../../format";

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

/**
 * 60 or older by the end of the financial year, false without a date of
 * birth. The law has a person attain an age the day before the birthday, so
 * one born on 1 April is 60 on the 31 March before it: the calendar age on
 * the day after the year ends.
 */
export function isSeniorInFy(dob: string | null | undefined, fy: number): boolean {
  const age = ageOn(dob ?? null, addDays(fyEndDate(fy), 1));
  return age !== null && age >= SENIOR_AGE;
}
