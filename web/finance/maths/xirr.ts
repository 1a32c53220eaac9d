// The money-weighted yearly return of dated cash flows.
import { DAY_MS, localMidnight } from "../../format";

/** Money put in is negative; money received, or a value held at the end, positive. */
export type CashFlow = { date: string; amount: number };
/** An amount `a` at `t` years from the first flow. */
export type TimedAmount = { t: number; a: number };

const lowestRate = -0.9999;
const highestRate = 100;

/** Σ a ÷ (1 + rate)^t. */
export function xnpv(rate: number, flows: TimedAmount[]): number {
  return flows.reduce((sum, { t, a }) => sum + a / (1 + rate) ** t, 0);
}

/** d xnpv / d rate = Σ −t·a ÷ (1 + rate)^(t+1). */
export function xnpvDerivative(rate: number, flows: TimedAmount[]): number {
  return flows.reduce((sum, { t, a }) => sum - (t * a) / (1 + rate) ** (t + 1), 0);
}

/**
 * xnpv and its derivative in one pass, with one exponential per flow: a
 * family's return runs this over tens of thousands of flows, and exp is
 * several times cheaper than a power.
 */
function valueAndSlope(rate: number, years: Float64Array, amounts: Float64Array): [number, number] {
  const logGrowth = Math.log1p(rate);
  let value = 0;
  let slope = 0;
  for (let i = 0; i < years.length; i++) {
    const t = years[i];
    const discounted = amounts[i] * Math.exp(-t * logGrowth);
    value += discounted;
    slope -= t * discounted;
  }
  return [value, slope / (1 + rate)];
}

function newtonRoot(years: Float64Array, amounts: Float64Array): number | null {
  let rate = 0.1;
  for (let i = 0; i < 100; i++) {
    const [f, slope] = valueAndSlope(rate, years, amounts);
    if (!Number.isFinite(f) || !Number.isFinite(slope) || slope === 0) return null;
    const next = rate - f / slope;
    if (!Number.isFinite(next) || next <= lowestRate) return null;
    if (Math.abs(next - rate) < 1e-9) return next;
    rate = next;
  }
  return null;
}

/**
 * The yearly rate r at which the flows' present value is 0, or null. Flows
 * of amount 0 or not a number are dropped; fewer than two flows, flows of one
 * sign, or flows all on one day give null. Newton's method is tried first;
 * bisection on [−0.9999, 100] catches what it misses. Without a root in that
 * range, a plain total loss (the first flow money put in and less coming
 * back) is −0.9999 and anything else null.
 */
export function xirr(cashFlows: CashFlow[]): number | null {
  // Numbers in arrays sized once, not an object per flow: a family's return
  // has tens of thousands, and growing plain arrays flow by flow cost the
  // desktop window's engine more than the whole search for the rate.
  const amounts = new Float64Array(cashFlows.length);
  const times = new Float64Array(cashFlows.length);
  let count = 0;
  let putIn = false;
  let received = false;
  // A loop, not Math.min(...times): spreading a family's tens of thousands of
  // flows as arguments overflows the engine's argument limit (WebKit's is 65,536).
  let earliest = Infinity;
  let latest = -Infinity;
  for (let i = 0; i < cashFlows.length; i++) {
    const { amount, date } = cashFlows[i];
    if (typeof amount !== "number" || !Number.isFinite(amount) || amount === 0) continue;
    const time = localMidnight(date);
    if (!Number.isFinite(time)) continue;
    amounts[count] = amount;
    times[count] = time;
    count++;
    putIn ||= amount < 0;
    received ||= amount > 0;
    earliest = Math.min(earliest, time);
    latest = Math.max(latest, time);
  }
  if (count < 2 || !putIn || !received) return null;
  // Local midnights, not rounded: across a clock change a year is 365 days ± 1 hour.
  const years = new Float64Array(count);
  for (let i = 0; i < count; i++) years[i] = (times[i] - earliest) / DAY_MS / 365;
  if ((latest - earliest) / DAY_MS / 365 < 1 / 365) return null;
  const kept = amounts.subarray(0, count);

  const newton = newtonRoot(years, kept);
  if (newton !== null) return newton;

  const flows: TimedAmount[] = Array.from(years, (t, i) => ({ t, a: kept[i] }));
  let low = lowestRate;
  let high = highestRate;
  let fLow = xnpv(low, flows);
  const fHigh = xnpv(high, flows);
  if (Math.sign(fLow) === Math.sign(fHigh)) {
    const first = flows.find((f) => f.t === 0)!;
    const received = flows.filter((f) => f.a > 0).reduce((sum, f) => sum + f.a, 0);
    const putIn = flows.filter((f) => f.a < 0).reduce((sum, f) => sum - f.a, 0);
    return fLow < 0 && first.a < 0 && received < putIn ? lowestRate : null;
  }
  for (let i = 0; i < 300; i++) {
    const mid = (low + high) / 2;
    const fMid = xnpv(mid, flows);
    if (Math.abs(fMid) < 1e-7) return mid;
    if (Math.sign(fMid) === Math.sign(fLow)) {
      low = mid;
      fLow = fMid;
    } else {
      high = mid;
    }
  }
  return (low + high) / 2;
}
