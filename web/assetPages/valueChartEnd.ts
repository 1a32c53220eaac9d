// Where an asset's value chart ends.
import type { JsonObject } from "../data";
import { storedDate } from "../finance";
import { addDays } from "../format";

/**
 * The day before the closing date of an asset closed by then, so the chart
 * ends on what it was worth while it was held: drawn on past the close, the
 * month-end line slopes to zero from the month end before it, and the money
 * taken out at the close (interest included) pulls "Money put in" below zero.
 * Else the date itself.
 */
export function valueChartEnd(data: JsonObject, date: string): string {
  const closing = data.closed;
  const closedOn = closing && typeof closing === "object" && !Array.isArray(closing) ? storedDate((closing as JsonObject).date) : "";
  return closedOn && closedOn <= date ? addDays(closedOn, -1) : date;
}
