// The value of a pension account between and after its statements.
import { daysBetween } from "../../format";
import { isFilled, type StoredData, storedDate, storedList } from "./storedFields";
import { toNumber } from "./toNumber";
import type { ValueModel } from "./valueModel";
import type { CashFlow } from "./xirr";

export type NpsPoint = { date: string; value: number; contributed: number };

/**
 * A model of the account from its statement points: before the first point
 * the caller's `fallback` model; between two points the money paid in so far
 * plus a gain moved linearly from one point's gain to the next; after the
 * last point growth at `rate`. The money is the contributions, plus one flow
 * on a point's date wherever the contributions between two points fall short
 * of (or exceed) the change in the contributed total by more than 0.5.
 * Null when there are no points.
 */
export function npsValueModel(
  data: StoredData,
  rate: number,
  asOf: string,
  fallback: (point: NpsPoint) => ValueModel,
): ValueModel | null {
  const byDate = (a: { date: string }, b: { date: string }) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0);
  const points: NpsPoint[] = storedList(data.points)
    .map((p) => ({ date: storedDate(p.date), value: toNumber(p.value), contributed: toNumber(p.contributed) }))
    .filter((p) => p.date !== "")
    .sort(byDate);
  const summaryDate = storedDate(data.as_of);
  const balance = toNumber(data.balance);
  if (summaryDate && balance !== 0 && !points.some((p) => p.date === summaryDate)) {
    const contributed = isFilled(data.contributed) ? toNumber(data.contributed) : (points.at(-1)?.contributed ?? 0);
    points.push({ date: summaryDate, value: balance, contributed });
    points.sort(byDate);
  }
  if (points.length === 0) return null;

  const contributions = storedList(data.contributions)
    .map((c) => ({ date: storedDate(c.date), total: toNumber(c.total) }))
    .filter((c) => c.date !== "")
    .sort(byDate);
  const first = points[0];
  const last = points[points.length - 1];
  const before = fallback(first);

  const money: CashFlow[] = before.money.filter((flow) => flow.date <= first.date);
  for (let i = 1; i < points.length; i++) {
    const [p, q] = [points[i - 1], points[i]];
    const between = contributions.filter((c) => c.date > p.date && c.date <= q.date);
    money.push(...between.map((c) => ({ date: c.date, amount: c.total })));
    const unexplained = q.contributed - p.contributed - between.reduce((sum, c) => sum + c.total, 0);
    if (Math.abs(unexplained) > 0.5) money.push({ date: q.date, amount: unexplained });
  }

  const value = (date: string): number => {
    if (date < first.date) return before.value(date);
    if (date >= last.date) return last.value * (1 + rate) ** (daysBetween(last.date, date) / 365);
    const next = points.findIndex((point) => point.date >= date);
    if (next === 0) return first.value;
    const [p, q] = [points[next - 1], points[next]];
    const paidIn = contributions
      .filter((c) => c.date > p.date && c.date <= date && c.date <= q.date)
      .reduce((sum, c) => sum + c.total, 0);
    const gainFrom = p.value - p.contributed;
    const gainTo = q.value - q.contributed;
    const progress = daysBetween(p.date, date) / Math.max(1, daysBetween(p.date, q.date));
    return p.contributed + paidIn + gainFrom + (gainTo - gainFrom) * progress;
  };

  return { money: money.filter((flow) => flow.date <= asOf), value };
}
