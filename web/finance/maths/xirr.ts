// The money-weighted yearly return of dated cash flows.
import { DAY_MS, parseIsoDate } from "../../shell/format";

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

function newtonRoot(flows: TimedAmount[]): number | null {
  let rate = 0.1;
  for (let i = 0; i < 100; i++) {
    const f = xnpv(rate, flows);
    const slope = xnpvDerivative(rate, flows);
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
  const kept = cashFlows
    .filter((flow) => typeof flow.amount === "number" && Number.isFinite(flow.amount) && flow.amount !== 0)
    .map((flow) => ({ amount: flow.amount, time: parseIsoDate(flow.date).getTime() }))
    .filter((flow) => Number.isFinite(flow.time));
  if (kept.length < 2 || !kept.some((f) => f.amount < 0) || !kept.some((f) => f.amount > 0)) return null;
  // A loop, not Math.min(...times): spreading a family's tens of thousands of
  // flows as arguments overflows the engine's argument limit (WebKit's is 65,536).
  let earliest = Infinity;
  let latest = -Infinity;
  for (const f of kept) {
    earliest = Math.min(earliest, f.time);
    latest = Math.max(latest, f.time);
  }
  // Local midnights, not rounded: across a clock change a year is 365 days ± 1 hour.
  const flows = kept.map((f) => ({ t: (f.time - earliest) / DAY_MS / 365, a: f.amount }));
  if ((latest - earliest) / DAY_MS / 365 < 1 / 365) return null;

  const newton = newtonRoot(flows);
  if (newton !== null) return newton;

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
