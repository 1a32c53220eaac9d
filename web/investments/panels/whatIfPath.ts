// Replaying a holding's money, on the same dates, into another place: an
// index, a fund or a fixed rate. Nothing is stored; all runs in the page.
import { type CashFlow, monthEnd, type SeriesPoint, seriesValueAt, xirr } from "../../finance";
import { addDays, addMonths, daysBetween, formatPct } from "../../format";

/** Rupees: + put in, − taken out. */
export type Flow = { date: string; amount: number };

export type Compounding = "monthly" | "quarterly" | "yearly";

export type PathChoice =
  | { kind: "symbol"; label: string; symbol: string }
  | { kind: "mf"; label: string; code: string }
  | { kind: "rate"; label: string; rate: number; compounding: Compounding; editable?: boolean };

export type PathResult = {
  points: SeriesPoint[];
  value: number;
  invested: number;
  withdrawn: number;
  gain: number;
  xirr: number | null;
  /** Money that could not be taken out because the path held too little. */
  shortfall: number;
  /** The series' first date when money went in before it. */
  lateStart: string | null;
};

export type Grid = (from: string, to: string) => string[];

const monthEndCap = 600;
const weeklyCap = 2000;
const periodsAYear: Record<Compounding, number> = { monthly: 12, quarterly: 4, yearly: 1 };

export const monthEndGrid: Grid = (from, to) => {
  const dates: string[] = [];
  for (let date = monthEnd(from); date < to && dates.length < monthEndCap; date = monthEnd(addMonths(`${date.slice(0, 7)}-01`, 1))) dates.push(date);
  return [...dates, to];
};

export const weeklyGrid: Grid = (from, to) => {
  const dates: string[] = [];
  for (let date = from; date < to && dates.length < weeklyCap; date = addDays(date, 7)) dates.push(date);
  return [...dates, to];
};

const flowsUpTo = (flows: readonly Flow[], today: string) =>
  flows.filter((flow) => flow.date <= today).sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));

/** The flows replayed into the path; `series` prices a market path (an empty one prices everything at 0). */
export function simulatePath(flows: readonly Flow[], path: PathChoice, series: readonly SeriesPoint[], today: string, grid: Grid = monthEndGrid): PathResult {
  const kept = flowsUpTo(flows, today);
  const start = kept[0]?.date ?? today;
  let units = 0;
  let balance = 0;
  let grownTo = start;
  let invested = 0;
  let withdrawn = 0;
  let shortfall = 0;
  let lateStart: string | null = null;
  const cashFlows: CashFlow[] = [];
  const points: SeriesPoint[] = [];

  const priceOn = (date: string) => {
    if (series.length === 0) return 0;
    const price = seriesValueAt(series, date);
    if (price !== null) return price;
    lateStart = series[0].date;
    return series[0].value;
  };
  const grow = (date: string) => {
    if (path.kind !== "rate" || date <= grownTo) return;
    const n = periodsAYear[path.compounding];
    balance *= (1 + path.rate / n) ** ((n * daysBetween(grownTo, date)) / 365);
    grownTo = date;
  };
  const valueOn = (date: string) => (path.kind === "rate" ? balance : units * priceOn(date));

  let next = 0;
  for (const date of grid(start, today)) {
    for (; next < kept.length && kept[next].date <= date; next++) {
      const flow = kept[next];
      grow(flow.date);
      if (flow.amount >= 0) {
        invested += flow.amount;
        cashFlows.push({ date: flow.date, amount: -flow.amount });
        if (path.kind === "rate") balance += flow.amount;
        else {
          const price = priceOn(flow.date);
          if (price > 0) units += flow.amount / price;
        }
      } else {
        const wanted = -flow.amount;
        const taken = Math.min(wanted, Math.max(0, valueOn(flow.date)));
        shortfall += wanted - taken;
        withdrawn += taken;
        if (taken > 0) cashFlows.push({ date: flow.date, amount: taken });
        if (path.kind === "rate") balance -= taken;
        else {
          const price = priceOn(flow.date);
          if (price > 0) units = Math.max(0, units - taken / price);
        }
      }
    }
    grow(date);
    points.push({ date, value: valueOn(date) });
  }
  const value = points.at(-1)?.value ?? 0;
  if (value > 0) cashFlows.push({ date: today, amount: value });
  return { points, value, invested, withdrawn, gain: value + withdrawn - invested, xirr: xirr(cashFlows), shortfall, lateStart };
}

/** The holding's own path: its value on every grid date, with the money that really went in and out. */
export function actualPath(flows: readonly Flow[], valueOn: (date: string) => number, today: string, grid: Grid = monthEndGrid): PathResult {
  const kept = flowsUpTo(flows, today);
  const invested = kept.reduce((total, flow) => total + Math.max(0, flow.amount), 0);
  const withdrawn = kept.reduce((total, flow) => total + Math.max(0, -flow.amount), 0);
  const points = grid(kept[0]?.date ?? today, today).map((date) => ({ date, value: valueOn(date) }));
  const value = valueOn(today);
  const cashFlows: CashFlow[] = kept.map((flow) => ({ date: flow.date, amount: -flow.amount }));
  if (value > 0) cashFlows.push({ date: today, amount: value });
  return { points, value, invested, withdrawn, gain: value + withdrawn - invested, xirr: xirr(cashFlows), shortfall: 0, lateStart: null };
}

/** Starting at a past date (a maturity): the holding's value then, put in on that day, and the money after it. */
export function flowsAfter(track: { value: (date: string) => number; money: readonly Flow[] }, date: string): Flow[] {
  const start = track.value(date);
  return [...(start > 0 ? [{ date, amount: start }] : []), ...track.money.filter((flow) => flow.date > date)];
}

export function choiceLabel(choice: PathChoice | null, fallback: string): string {
  if (!choice) return fallback;
  return choice.kind === "rate" ? `${choice.label} ${formatPct(choice.rate, 2)}` : choice.label;
}

/** A typed rate in percent, taken only strictly between −50 and 50. */
export function typedRate(text: string): number | null {
  const percent = Number(text.trim());
  return text.trim() !== "" && Number.isFinite(percent) && percent > -50 && percent < 50 ? percent / 100 : null;
}
