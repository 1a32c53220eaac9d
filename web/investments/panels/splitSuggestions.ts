// Splits and bonuses the quote service reports but the ledger lacks. The
// service's price history is adjusted for splits, so a purchase's own price
// over the history's price then shows which later splits it went through.
import { type MarketEvent, mergerInType, type SeriesPoint, splitsRecorded, type TransactionRow, transmissionInType, unitsBefore } from "../../finance";
import { daysBetween } from "../../format";

export type SplitSuggestion = { date: string; ratio: number; heldBefore: number; units: number };

const nearDays = 10;
const heldEpsilon = 1e-9;
const notPurchases = new Set(["bonus", "split", "demerger_in", transmissionInType, mergerInType]);

/** The series price at most 10 days from the date, the nearest (the first of equally near ones). */
export function nearestPrice(series: readonly SeriesPoint[], date: string): number | null {
  let best: SeriesPoint | null = null;
  let bestDays = Infinity;
  for (const point of series) {
    if (!(point.value > 0)) continue;
    const days = Math.abs(daysBetween(date, point.date));
    if (days <= nearDays && days < bestDays) {
      best = point;
      bestDays = days;
    }
  }
  return best?.value ?? null;
}

/** The later splits that explain the purchase's price against the adjusted history, or null. */
export function splitExplainers(purchase: TransactionRow, splits: readonly MarketEvent[], series: readonly SeriesPoint[]): MarketEvent[] | null {
  const seriesPrice = nearestPrice(series, purchase.date);
  const paid = purchase.price != null && purchase.price > 0 ? purchase.price : purchase.units > 0 ? purchase.amount_minor / 100 / purchase.units : 0;
  if (seriesPrice === null || !(paid > 0)) return null;
  const a = Math.log(paid / seriesPrice);
  const later = splits.filter((split) => split.date > purchase.date).sort((x, y) => (x.date < y.date ? -1 : 1));
  let best: MarketEvent[] = [];
  let bestScore = Infinity;
  // From the whole list down to the empty tail, so that a tie keeps the longer one.
  for (let from = 0; from <= later.length; from++) {
    const tail = later.slice(from);
    const score = Math.abs(a - tail.reduce((total, split) => total + Math.log(split.nav), 0));
    if (score < bestScore) {
      best = tail;
      bestScore = score;
    }
  }
  return bestScore <= Math.log(1.3) ? best : null;
}

export function unrecordedSplits(rows: TransactionRow[], splits: readonly MarketEvent[], series: readonly SeriesPoint[], today: string): SplitSuggestion[] {
  const recorded = new Set(splitsRecorded(rows, [...splits]));
  const pending = splits.filter((split) => split.nav > 1 && split.date <= today && !recorded.has(split)).sort((x, y) => (x.date < y.date ? -1 : 1));
  const purchases = rows.filter((row) => row.units > 0 && row.amount_minor > 0 && !notPurchases.has(row.type));
  const found: SplitSuggestion[] = [];
  for (const split of pending) {
    const held = unitsBefore(rows, split.date) + found.reduce((total, suggestion) => total + suggestion.units, 0);
    if (held <= heldEpsilon) continue;
    const before = purchases.filter((row) => row.date < split.date);
    if (before.length === 0 || !before.every((row) => splitExplainers(row, splits, series)?.includes(split))) continue;
    const units = Math.floor(held * (split.nav - 1) + 0.000001);
    if (units > 0) found.push({ date: split.date, ratio: split.nav, heldBefore: held, units });
  }
  return found;
}

export function splitLabel(ratio: number): string {
  const split = `${Number(ratio.toFixed(4))}-for-1 split`;
  for (let n = 1; n <= 10; n++) {
    const r = Math.round((ratio - 1) * n);
    if (r >= 1 && r <= 10 && Math.abs((ratio - 1) * n - r) <= 0.000001) return `${r}:${n} bonus or ${split}`;
  }
  return split;
}

/** A dismissed split's key in `splits_dismissed`. */
export function splitKey(instrumentId: number, memberId: number, date: string): string {
  return `${instrumentId}|${memberId}|${date}`;
}
