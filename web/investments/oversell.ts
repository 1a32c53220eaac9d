// A sale of more units than the member held on its date is most likely a
// typing slip (10,000 for 100): it would leave units sold with no purchase on
// record. The dialog asks before saving it, and saves it only when told to.
import { formatDate, formatUnits } from "../format";
import type { ConfirmOptions } from "../ui";

// Sums of fractional units carry float dust; a sale of exactly the holding is not more than it.
const DUST = 1e-6;

/** The question to ask before saving `units` (negative for units going out) on `date`, or null when nothing needs asking. */
export function oversellQuestion(units: number, held: number, date: string): ConfirmOptions | null {
  const out = -units;
  if (!(out > 0) || out <= Math.max(held, 0) + DUST) return null;
  const shown = Math.max(held, 0);
  return {
    title: `You held ${formatUnits(shown)} units on ${formatDate(date)}`,
    body: `This sale takes out ${formatUnits(out)}, so ${formatUnits(out - shown)} units would be sold with no purchase on record. Save it anyway?`,
    confirm: "Save anyway",
  };
}
