// The chain of a deposit's terms: the renewed ones kept in its history,
// oldest first, then the current one.
import { type DayCount, isFilled, isRecord, type StoredData, storedDate, storedList, toNumber } from "../maths";
import { fdDayCount } from "./fdValue";
import { fdTdsTo, fdValueAfterTds, tdsPolicy } from "./tds";

export type FdTerm = {
  principal: number;
  /** Percent a year, as stored. */
  rate: number;
  start: string;
  maturity: string;
  compounding?: string;
  payout?: string;
  payout_freq?: string;
  maturity_value?: unknown;
  renewed_on?: string;
  simple_payout?: boolean;
  day_count?: DayCount;
  status: "renewed" | "closed" | "matured" | "active";
  /** New money put in at this term's start (negative when money was taken out); 0 for the first term. */
  added: number;
  endValue: number;
  endDate: string;
  /** TDS taken over the term (recorded, computed or inferred). */
  tds: number;
  /** True only when the TDS was inferred from the gap between one term's payout and the next term's principal. */
  tdsInferred: boolean;
};

type TermFields = StoredData & { principal: number; rate: number; start: string; maturity: string };

function termFields(raw: StoredData): TermFields {
  return {
    ...raw,
    principal: toNumber(raw.principal),
    rate: toNumber(raw.rate),
    start: storedDate(raw.start),
    maturity: storedDate(raw.maturity),
  };
}

/**
 * Every term with its status, the money added at its start, its end value
 * and date, and its TDS. A renewed term without recorded TDS whose payout
 * exceeds the next principal by about the TDS expected for it (within 20 %)
 * is taken to have had that gap deducted; any other gap is money taken out.
 */
export function fdTerms(data: StoredData, asOf: string): FdTerm[] {
  const policy = tdsPolicy(data);
  const dayCount = fdDayCount(data);
  const shared: StoredData = {};
  if (data.simple_payout === true) shared.simple_payout = true;
  if (dayCount) shared.day_count = dayCount;

  const current: StoredData = { ...shared };
  for (const key of ["principal", "rate", "start", "maturity", "compounding", "payout", "payout_freq", "simple_payout"]) {
    if (key in data) current[key] = data[key];
  }
  if (dayCount) current.day_count = dayCount;
  const raw = [...storedList(data.history).map((term) => ({ ...term, ...shared })), current].map(termFields);

  const terms: FdTerm[] = [];
  let previousReceived = 0;
  raw.forEach((term, i) => {
    const added = i === 0 ? 0 : term.principal - previousReceived;
    const next = raw[i + 1];
    if (next) {
      const end = storedDate(term.renewed_on) || next.start || term.maturity;
      const paidOut = toNumber(term.maturity_value);
      let tds = 0;
      let tdsInferred = false;
      let received = paidOut;
      if (term.payout === "payout") {
        const recorded = isFilled(term.tds) ? toNumber(term.tds) : 0;
        tds = fdTdsTo(term, end, policy) + recorded;
        received = paidOut - recorded;
      } else if (isFilled(term.tds)) {
        tds = toNumber(term.tds);
        received = paidOut - tds;
      } else {
        const gap = paidOut - next.principal;
        const estimate = end ? fdValueAfterTds(term, end, policy).tds : 0;
        if (gap >= 1 && estimate >= 1 && Math.abs(gap - estimate) <= 0.2 * estimate) {
          tds = gap;
          tdsInferred = true;
          received = paidOut - gap;
        }
      }
      previousReceived = received;
      const endDate = storedDate(term.renewed_on) || next.start;
      terms.push({ ...term, status: "renewed", added, endValue: received, endDate, tds, tdsInferred });
      return;
    }
    if (isRecord(data.closed)) {
      const closedOn = storedDate(data.closed.date);
      const tds = fdValueAfterTds(term, closedOn, policy).tds;
      terms.push({ ...term, status: "closed", added, endValue: toNumber(data.closed.amount), endDate: closedOn, tds, tdsInferred: false });
      return;
    }
    const { value, tds } = fdValueAfterTds(term, asOf, policy);
    const matured = term.maturity !== "" && term.maturity <= asOf;
    const endDate = term.maturity && term.maturity < asOf ? term.maturity : asOf;
    terms.push({ ...term, status: matured ? "matured" : "active", added, endValue: value, endDate, tds, tdsInferred: false });
  });
  return terms;
}

/** What the term pays at its maturity after TDS; 0 without a maturity. */
export function fdMaturityValue(data: StoredData, term: StoredData): number {
  const maturity = storedDate(term.maturity);
  return maturity ? fdValueAfterTds(term, maturity, tdsPolicy(data)).value : 0;
}

/** The term's value on a date after the TDS taken from it under the deposit's policy. */
export function fdTermValueOn(data: StoredData, term: StoredData, date: string): number {
  return fdValueAfterTds(term, date, tdsPolicy(data)).value;
}
