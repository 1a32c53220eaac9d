// The next date of a premium cycle.
import { addMonths } from "../../format";
import { stepMonths, storedDate, storedText } from "../maths";

const maxSteps = 600;

/**
 * The first date of the cycle on or after the date, every date counted from
 * the first due date (so a 31st stays a month end). A one-off (`single`)
 * premium is due only on its own date. Null without a first due date, and
 * when the next date falls after `lastDay` (the policy's cover has ended by then).
 */
export function nextDueDate(firstDue: unknown, frequency: unknown, date: string, lastDay = ""): string | null {
  const due = cycleDateFrom(firstDue, frequency, date);
  return due && lastDay && due > lastDay ? null : due;
}

function cycleDateFrom(firstDue: unknown, frequency: unknown, date: string): string | null {
  const first = storedDate(firstDue);
  if (!first) return null;
  const step = storedText(frequency) === "" ? 12 : stepMonths(frequency, 0);
  if (step === 0) return first >= date ? first : null;
  for (let i = 0; i < maxSteps; i++) {
    const due = addMonths(first, i * step);
    if (due >= date) return due;
  }
  return addMonths(first, maxSteps * step);
}
