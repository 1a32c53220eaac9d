// The dates a policy's premiums fall on, counted both ways from the next due date.
import { addMonths, validIsoOrNull } from "../../format";
import type { JsonObject } from "../../data";

const monthsByFrequency: Record<string, number> = { yearly: 12, "half-yearly": 6, quarterly: 3, monthly: 1 };

// Fifty years of monthly premiums either side of the next due date.
const maxSteps = 600;

/** Months between premiums; null for a single premium. Health cover renews yearly whatever its data says. */
function premiumStep(type: string, frequency: unknown): number | null {
  if (type === "health") return 12;
  if (frequency === "single") return null;
  return typeof frequency === "string" && Object.hasOwn(monthsByFrequency, frequency) ? monthsByFrequency[frequency] : 12;
}

/** The premium dates from `from` to `to` (both included) within the policy's start and end; none without a next due date. */
export function premiumDates(type: string, data: JsonObject, from: string, to: string): string[] {
  const nextDue = validIsoOrNull(String(data.next_due ?? ""));
  if (!nextDue) return [];
  const start = validIsoOrNull(String(data.start ?? ""));
  // A life policy ends when it matures; no premium is due after that, as its next-due rule says too.
  const end = validIsoOrNull(String((type === "life" ? data.maturity : data.end_date) ?? ""));
  const first = start && start > from ? start : from;
  const last = end && end < to ? end : to;
  const inWindow = (date: string) => date >= first && date <= last;
  const step = premiumStep(type, data.frequency);
  if (step === null) return inWindow(nextDue) ? [nextDue] : [];
  // The dates rise with k, so those in the window are one run: find where it begins.
  const dateAt = (k: number) => addMonths(nextDue, k * step);
  let low = -maxSteps;
  let high = maxSteps + 1;
  while (low < high) {
    const mid = Math.floor((low + high) / 2);
    if (dateAt(mid) < first) low = mid + 1;
    else high = mid;
  }
  const dates: string[] = [];
  for (let k = low; k <= maxSteps; k++) {
    const date = dateAt(k);
    if (!inWindow(date)) break;
    dates.push(date);
  }
  return dates;
}
