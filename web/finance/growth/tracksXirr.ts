// One yearly return over many tracks: all their money, and what they are worth on the date.
import { type CashFlow, flowsByDate, xirr } from "../maths";
import type { Track } from "../tracks";

export function tracksXirr(tracks: readonly Track[], date: string): number | null {
  const flows: CashFlow[] = [];
  let value = 0;
  for (const track of tracks) {
    for (const item of track.money) flows.push({ date: item.date, amount: -item.amount });
    value += track.value(date);
  }
  if (value > 0) flows.push({ date, amount: value });
  return xirr(flowsByDate([flows]));
}
