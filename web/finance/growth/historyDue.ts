// When the month-end history is brought up to date: once a month, and again
// within the month, at most hourly, while some series keep failing.
import { getSetting, parseJsonObject, singleFlight } from "../../data";
import { isRecent, parseTimeText, today as todayDate, toIsoDate } from "../../format";
import { type HistoryUpdate, updateMonthEndHistory } from "./monthEndHistory";

const retryAfterMs = 3_600_000;

/** The failure texts recorded for today's month; none for an older month or an unreadable text. */
export function historyFailures(text: string | null | undefined, today: string): string[] {
  const record = parseJsonObject(text);
  if (record.month !== today.slice(0, 7) || !Array.isArray(record.names)) return [];
  return record.names.filter((name): name is string => typeof name === "string");
}

/**
 * The stamp is UTC and `today` local: read in UTC, a run in the first hours
 * of a month east of Greenwich would count as last month's, and every load
 * until UTC caught up would run the whole update again.
 */
function localMonthOf(stamp: string): string {
  const millis = parseTimeText(stamp);
  return millis === null ? stamp.slice(0, 7) : toIsoDate(new Date(millis)).slice(0, 7);
}

async function updateIfDue(today: string): Promise<HistoryUpdate | null> {
  const [last, incomplete] = await Promise.all([getSetting("history_updated_at"), getSetting("history_incomplete")]);
  const doneThisMonth = last !== null && localMonthOf(last) >= today.slice(0, 7);
  if (doneThisMonth && (historyFailures(incomplete, today).length === 0 || isRecent(last, retryAfterMs))) return null;
  return updateMonthEndHistory(today);
}

/** The update's result, or null when it is not due. Callers during a run share it. */
export const updateHistoryIfDue: (today?: string) => Promise<HistoryUpdate | null> = singleFlight((today: string = todayDate()) =>
  updateIfDue(today),
);
