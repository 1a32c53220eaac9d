// Insurance premiums that fall in one financial year.
import { fyEndDate, fyStartDate, type StoredData, storedDate, storedText, toNumber } from "../maths";

const paymentsPerYear: Record<string, number> = { yearly: 1, "half-yearly": 2, quarterly: 4, monthly: 12 };

/** A single premium counts in the year of its due date; others a full year's payments unless the cover ended before the year. */
export function premiumsInFy(data: StoredData, fy: number): number {
  const premium = toNumber(data.premium);
  if (premium === 0) return 0;
  const frequency = storedText(data.frequency) || "yearly";
  if (frequency === "single") {
    const due = storedDate(data.next_due);
    return due >= fyStartDate(fy) && due <= fyEndDate(fy) ? premium : 0;
  }
  const ended = storedDate(data.end_date);
  if (ended && ended < fyStartDate(fy)) return 0;
  return premium * (Object.hasOwn(paymentsPerYear, frequency) ? paymentsPerYear[frequency] : 1);
}
