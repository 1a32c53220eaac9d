// Tax deducted at source (TDS) on deposit interest, and how taking it from
// the deposit lowers the value: what is deducted stops compounding.
import { type CashFlow, fyOf, growthFactor, type StoredData, storedDate, storedText, toNumber } from "../maths";
import { fdPayouts } from "./fdPayouts";
import { fdDayCount, fdValueOn } from "./fdValue";

export type TdsPolicy = {
  /** Where the tax is taken from; only `deposit` changes the deposit's value. */
  from: "none" | "deposit" | "savings";
  /** A fraction. */
  rate: number;
  freq: "yearly" | "quarterly";
  /** Whether TDS is taken in the financial year that starts in this year. */
  applies: (fyStartYear: number) => boolean;
};

export const noTdsPolicy: TdsPolicy = { from: "none", rate: 0, freq: "yearly", applies: () => false };
export const nroTdsRatePct = 31.2;

/**
 * NRE and FCNR interest is tax-free. NRO interest is taxed every year at
 * 31.2 %, as is any deposit with a typed rate. Otherwise 10 %, and only in
 * the years the loaded portfolio expects TDS (`_tds_fys`: interest above the
 * threshold, no exemption form).
 */
export function tdsPolicy(data: StoredData): TdsPolicy {
  const kind = storedText(data.account_kind);
  if (kind === "nre" || kind === "fcnr") return noTdsPolicy;
  const from = data.tds_from === "savings" || data.tds_from === "none" ? data.tds_from : "deposit";
  const typedRate = toNumber(data.tds_rate);
  const ratePct = typedRate > 0 ? typedRate : kind === "nro" ? nroTdsRatePct : 10;
  const everyYear = kind === "nro" || typedRate > 0;
  const years = new Set(Array.isArray(data._tds_fys) ? data._tds_fys.map(Number) : []);
  return {
    from,
    rate: ratePct / 100,
    freq: data.tds_freq === "quarterly" ? "quarterly" : "yearly",
    applies: everyYear ? () => true : (fy) => years.has(fy),
  };
}

const tdsDays = { yearly: ["03-31"], quarterly: ["03-31", "06-30", "09-30", "12-31"] };

/** The dates on which TDS is deducted after `start` and up to `end`, in order. */
export function tdsDates(start: string, end: string, freq: "yearly" | "quarterly"): string[] {
  const dates: string[] = [];
  const first = Number(start.slice(0, 4));
  const last = Number(end.slice(0, 4));
  if (!Number.isInteger(first) || !Number.isInteger(last)) return dates;
  for (let year = first; year <= last; year++) {
    for (const day of tdsDays[freq] ?? tdsDays.yearly) {
      const date = `${String(year).padStart(4, "0")}-${day}`;
      if (date > start && date <= end) dates.push(date);
    }
  }
  return dates;
}

// A chart values a deposit at every month end, and each value walks every
// TDS date before it again, compounding from the start to each: a growth is
// worked out once per term and what it depends on.
const growths = new WeakMap<StoredData, Map<string, number>>();

function rememberedGrowth(term: StoredData, rate: number, start: string, compounding: string, dayCount: string) {
  let known = growths.get(term);
  if (!known) growths.set(term, (known = new Map()));
  const parameters = `${rate} ${start} ${compounding} ${dayCount} `;
  return (to: string) => {
    const key = parameters + to;
    let factor = known.get(key);
    if (factor === undefined) {
      factor = growthFactor(rate, start, to, compounding, dayCount);
      known.set(key, factor);
    }
    return factor;
  };
}

/**
 * A term's value on a date after the TDS taken from it, and that TDS. On a
 * compounding term each deduction (on each TDS date, and at maturity) is
 * taken out of the balance, so later interest grows on what is left.
 */
export function fdValueAfterTds(term: StoredData, date: string, policy: TdsPolicy): { value: number; tds: number } {
  const value = fdValueOn(term, date);
  const start = storedDate(term.start);
  if (policy.from !== "deposit" || !(policy.rate > 0) || !start || !(date > start)) return { value, tds: 0 };
  const taxOn = (interest: number, on: string) => (policy.applies(fyOf(on)) ? interest * policy.rate : 0);

  if (term.payout === "payout") {
    const tds = fdPayouts(term, date).reduce((sum, p) => sum + taxOn(p.amount, p.date), 0);
    return { value, tds };
  }

  const maturity = storedDate(term.maturity);
  const end = maturity && maturity < date ? maturity : date;
  const deductions = tdsDates(start, end, policy.freq);
  if (maturity && end === maturity && deductions.at(-1) !== maturity) deductions.push(maturity);

  if (term.compounding === "simple") {
    let previous = toNumber(term.principal);
    let tds = 0;
    for (const on of [...deductions, end]) {
      const current = fdValueOn(term, on);
      tds += taxOn(current - previous, on);
      previous = current;
    }
    return { value: fdValueOn(term, end) - tds, tds };
  }

  const rate = toNumber(term.rate) / 100;
  const compounding = storedText(term.compounding) || "quarterly";
  const dayCount = fdDayCount(term) ?? "periodic";
  const growth = rememberedGrowth(term, rate, start, compounding, dayCount);
  let base = toNumber(term.principal);
  let baseDate = start;
  // Each deduction's growth is the next one's starting point: computed once.
  let baseGrowth = growth(start);
  let tds = 0;
  for (const on of deductions) {
    const onGrowth = growth(on);
    const gross = (base * onGrowth) / baseGrowth;
    const taken = taxOn(gross - base, on);
    tds += taken;
    base = gross - taken;
    baseDate = on;
    baseGrowth = onGrowth;
  }
  if (baseDate >= end) return { value: base, tds };
  const gross = (base * growth(end)) / baseGrowth;
  const taken = taxOn(gross - base, end);
  return { value: gross - taken, tds: tds + taken };
}

/** TDS taken from the term up to a date; 0 unless the tax comes from the deposit. */
export function fdTdsTo(term: StoredData, date: string, policy: TdsPolicy): number {
  return policy.from === "deposit" && date ? fdValueAfterTds(term, date, policy).tds : 0;
}

/** The term's payouts up to a date, each less the TDS taken from it. */
export function netOfTds(term: StoredData, date: string, policy: TdsPolicy): CashFlow[] {
  const taxed = policy.from === "deposit" && policy.rate !== 0;
  return fdPayouts(term, date).map((payout) =>
    taxed && policy.applies(fyOf(payout.date)) ? { date: payout.date, amount: payout.amount * (1 - policy.rate) } : payout,
  );
}

export function fdNetPayouts(data: StoredData, term: StoredData, date: string): CashFlow[] {
  return netOfTds(term, date, tdsPolicy(data));
}
