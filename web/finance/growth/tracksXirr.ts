// One yearly return over many tracks: all their money, and what they are
// worth on the date. A holding with no money put in on record (gold
// jewellery known by its grams, a bank balance) is counted as bought at its
// value when the period starts, or when it first has a value after that, as
// a spreadsheet's XIRR of the same holdings would: left out of the money, its
// whole value today would read as pure gain.
import { addDays } from "../../format";
import { type CashFlow, flowsByDate, xirr } from "../maths";
import type { Track } from "../tracks";
import { monthEnd } from "./monthEnd";

/** A holding without money put in, counted as put in at its value on `date`. */
export type XirrEntry = { track: Track; date: string; value: number };

const hasMoneyIn = (track: Track) => track.money.some((item) => item.amount > 0);

/** The first money of the tracks, or the date when none has any. */
function firstMoneyDate(tracks: readonly Track[], date: string): string {
  let first = date;
  for (const track of tracks) for (const item of track.money) if (item.date < first) first = item.date;
  return first;
}

/**
 * Each track without money put in, entered at its value on `from` when it has
 * one then, else at the first month end after `from` with a value, else on
 * the date itself (where putting it in and holding it cancel out).
 */
export function xirrEntries(tracks: readonly Track[], from: string, date: string): XirrEntry[] {
  const entries: XirrEntry[] = [];
  for (const track of tracks) {
    if (hasMoneyIn(track)) continue;
    let on = from;
    let value = track.value(on);
    while (!(value > 0) && on < date) {
      const next = monthEnd(addDays(on, 1));
      on = next < date ? next : date;
      value = track.value(on);
    }
    if (value > 0) entries.push({ track, date: on, value });
  }
  return entries;
}

/** The yearly rate, or null; `from` defaults to the tracks' first money. */
export function tracksXirr(tracks: readonly Track[], date: string, from: string = firstMoneyDate(tracks, date)): number | null {
  const flows: CashFlow[] = [];
  let value = 0;
  for (const track of tracks) {
    for (const item of track.money) flows.push({ date: item.date, amount: -item.amount });
    value += track.value(date);
  }
  for (const entry of xirrEntries(tracks, from, date)) flows.push({ date: entry.date, amount: -entry.value });
  if (value > 0) flows.push({ date, amount: value });
  return xirr(flowsByDate([flows]));
}
