// Pension-scheme contributions paid until the pension begins.
import { addMonths } from "../../format";
import { longestSchedule, scheduleCount, scheduleDate } from "./scheduleDates";
import { type StoredData, storedDate, storedText } from "./storedFields";
import { toNumber } from "./toNumber";

/** Contributions paid by a date (the last one falls a month before the pension starts) and the next one due. */
export function apyStatus(data: StoredData, asOf: string): { paid: number; count: number; next: string | null } {
  const start = storedDate(data.start);
  if (!start) return { paid: 0, count: 0, next: null };
  const frequency = storedText(data.frequency) || "monthly";
  const pensionFrom = storedDate(data.pension_from);
  const lastAllowed = pensionFrom ? addMonths(pensionFrom, -1) : "9999-12-31";
  const count = scheduleCount(start, frequency, lastAllowed < asOf ? lastAllowed : asOf);
  // The schedule's next date after the ones paid, while the schedule lasts.
  const following = count < longestSchedule ? scheduleDate(start, frequency, count) : "";
  const next = following && following <= lastAllowed && following > asOf ? following : null;
  return { paid: count * toNumber(data.contribution), count, next };
}
