// The words that say what a combined XIRR counts besides the money put in:
// the holdings that entered it at their value (the dashboard's returns by
// class and the growth report count them alike).
import type { XirrEntry } from "../finance";
import { formatDate } from "../format";

/** ", counting Gold jewellery as put in at its value on 31 Mar 2019", or "" when the money put in is all it counts. */
export function xirrCountsText(entries: readonly XirrEntry[], date: string): string {
  // Put in on the date itself, a holding adds nothing to the return.
  const counted = entries.filter((entry) => entry.date < date);
  if (counted.length === 0) return "";
  const what = counted.length <= 2 ? counted.map((entry) => entry.track.label).join(" and ") : `${counted.length} holdings without a purchase date`;
  const dates = [...new Set(counted.map((entry) => entry.date))].sort();
  const when = dates.length === 1 ? `on ${formatDate(dates[0])}` : `from ${formatDate(dates[0])} on, when each was first valued`;
  return `, counting ${what} as put in at ${counted.length === 1 ? "its" : "their"} value ${when}`;
}
