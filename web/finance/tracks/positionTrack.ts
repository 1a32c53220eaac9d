// A market holding's value on any date: units held then, times the price
// then (month-end history, the prices its transactions carry, the latest
// stored price), in rupees at that date's rate.
import type { AssetClassKey } from "../catalog";
import { demergerOutType, movesCostOnly } from "../gains";
import { type CashFlow, inDateOrder, interpolateSeries, linearBetween, seriesDateAt, type SeriesPoint, seriesValueAt } from "../maths";
import type { Track } from "./trackTypes";

export type TrackTransaction = { date: string; units: number; amount: number; price: number | null; type: string };

export type PositionTrackInput = {
  key: string;
  label: string;
  bucket: AssetClassKey;
  memberId: number;
  currency: string;
  transactions: readonly TrackTransaction[];
  /** Month-end prices in the quote currency, in date order. */
  history: readonly SeriesPoint[] | null;
  latest: { date: string; close: number } | null;
};

const unitEpsilon = 0.000000001;

/** Index of the last date on or before `date` in ascending `dates`, or −1. */
function lastOnOrBefore(dates: readonly string[], date: string): number {
  let low = 0;
  let high = dates.length - 1;
  let found = -1;
  while (low <= high) {
    const mid = (low + high) >> 1;
    if (dates[mid] <= date) {
      found = mid;
      low = mid + 1;
    } else high = mid - 1;
  }
  return found;
}

const byDate = (a: { date: string }, b: { date: string }) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0);

/** The list itself when it is in date order already (as the ledger answers), else a sorted copy. */
const inOrder = <T extends { date: string }>(list: readonly T[]): readonly T[] => (inDateOrder(list) ? list : [...list].sort(byDate));

export function positionTrack(input: PositionTrackInput, fx: (currency: string, date: string) => number): Track {
  const txns = inOrder(input.transactions);
  const history = input.history ?? [];
  const latest = input.latest;
  const firstHistory = history[0];
  const lastHistory = history.at(-1);

  const traded: SeriesPoint[] = txns
    .filter((txn) => txn.units !== 0 && (txn.price ?? 0) > 0)
    .map((txn) => ({ date: txn.date, value: txn.price as number }));
  if (latest) traded.push({ date: latest.date, value: latest.close });
  const pricePoints = inOrder(traded);

  // Units held on a date: running sums over the sorted transactions.
  const dates = txns.map((txn) => txn.date);
  const held: number[] = [];
  let running = 0;
  for (const txn of txns) held.push((running += txn.units));
  const unitsOn = (date: string) => {
    const i = lastOnOrBefore(dates, date);
    return i < 0 ? 0 : held[i];
  };

  const priceOn = (date: string): number => {
    if (latest && date >= latest.date) return latest.close;
    if (lastHistory && latest && date > lastHistory.date && latest.date > lastHistory.date) {
      // Between the last month end and today's price: move towards today's price.
      return linearBetween(lastHistory, { date: latest.date, value: latest.close }, date);
    }
    if (firstHistory && date >= firstHistory.date) return seriesValueAt(history, date) ?? 0;
    return interpolateSeries(pricePoints, date) ?? 0;
  };

  const rupees = (txn: TrackTransaction) => txn.amount * fx(input.currency, txn.date);
  const money: CashFlow[] = txns
    .filter((txn) => txn.amount !== 0 && txn.type !== "dividend_reinvest")
    .map((txn) => ({ date: txn.date, amount: rupees(txn) }));
  // Cost moved between holdings (a demerger, a transmission, a merger) is no cash of the family's.
  const hasDemerger = txns.some((txn) => movesCostOnly(txn.type));
  const capital: CashFlow[] = txns
    .filter((txn) => (txn.amount !== 0 && txn.units !== 0) || txn.type === demergerOutType)
    .map((txn) => ({ date: txn.date, amount: rupees(txn) }));

  const track: Track = {
    key: input.key,
    label: input.label,
    bucket: input.bucket,
    memberId: input.memberId,
    estimated: history.length === 0,
    liability: false,
    value: (date) => {
      const units = unitsOn(date);
      if (!(units > unitEpsilon)) return 0;
      return units * priceOn(date) * fx(input.currency, date);
    },
    priceDate: (date) => {
      if (!firstHistory || date < firstHistory.date || (latest && date >= latest.date)) return null;
      return seriesDateAt(history, date);
    },
    money,
    capital,
  };
  if (hasDemerger) {
    track.cash = txns
      .filter((txn) => txn.amount !== 0 && txn.type !== "dividend_reinvest" && !movesCostOnly(txn.type))
      .map((txn) => ({ date: txn.date, amount: rupees(txn) }));
  }
  return track;
}
