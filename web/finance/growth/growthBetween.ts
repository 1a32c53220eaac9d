// How much money grew over a period, told apart from the money put in: the
// modified Dietz return, which weighs each deposit or withdrawal by the part
// of the period it was there for.
import { daysBetween } from "../../format";
import { datedAfterUpTo, inDateOrder } from "../maths";
import type { Track } from "../tracks";

export type GrowthStats = {
  start: number;
  end: number;
  added: number;
  /** Taken out, as a positive number. */
  withdrawn: number;
  netIn: number;
  growth: number;
  /** A fraction; null when the money at work was a rupee or less. */
  ret: number | null;
};

/** Over the days after `a` up to and including `b`. */
export function growthBetween(tracks: readonly Track[], a: string, b: string): GrowthStats {
  const days = Math.max(1, daysBetween(a, b));
  let start = 0;
  let end = 0;
  let added = 0;
  let withdrawn = 0;
  let weighted = 0;
  for (const track of tracks) {
    start += track.value(a);
    end += track.value(b);
    const { money } = track;
    const [from, to] = inDateOrder(money) ? datedAfterUpTo(money, a, b) : [0, money.length];
    for (let i = from; i < to; i++) {
      const item = money[i];
      if (!(item.date > a && item.date <= b)) continue;
      if (item.amount >= 0) added += item.amount;
      else withdrawn -= item.amount;
      weighted += (item.amount * daysBetween(item.date, b)) / days;
    }
  }
  const netIn = added - withdrawn;
  const growth = end - start - netIn;
  const base = start + weighted;
  return { start, end, added, withdrawn, netIn, growth, ret: base > 1 ? growth / base : null };
}
