// A deposit's money and return over all its terms.
import { yearsBetween } from "../../format";
import { type CashFlow, isRecord, type StoredData, storedDate, xirr } from "../maths";
import { type FdTerm, fdTerms } from "./fdTerms";
import { netOfTds, tdsPolicy } from "./tds";

export type FdSummary = {
  invested: number;
  value: number;
  redeemed: number | null;
  interestReceived: number;
  gain: number;
  /** A fraction, despite the name; null when nothing was invested. */
  absReturnPct: number | null;
  xirr: number | null;
  years: number;
  terms: FdTerm[];
  tdsPaid: number;
};

/**
 * The deposit's flows: the first principal and any money added at a renewal
 * put in (negative), money taken out at a renewal and interest paid out net
 * of TDS received (positive), and the last term's value at the end.
 */
function cashFlowsOf(terms: FdTerm[], data: StoredData, asOf: string): CashFlow[] {
  if (terms.length === 0 || !terms[0].start) return [];
  const policy = tdsPolicy(data);
  const flows: CashFlow[] = [{ date: terms[0].start, amount: -terms[0].principal }];
  for (const term of terms.slice(1)) if (term.added !== 0) flows.push({ date: term.start, amount: -term.added });
  for (const term of terms) flows.push(...netOfTds(term, term.endDate, policy));
  const last = terms[terms.length - 1];
  flows.push({ date: last.status === "closed" ? last.endDate : asOf, amount: last.endValue });
  return flows;
}

export function fdCashFlows(data: StoredData, asOf: string): CashFlow[] {
  return cashFlowsOf(fdTerms(data, asOf), data, asOf);
}

export function fdSummary(data: StoredData, asOf: string): FdSummary {
  const terms = fdTerms(data, asOf);
  const policy = tdsPolicy(data);
  const first = terms[0];
  const grossIn = (first?.principal ?? 0) + terms.slice(1).reduce((sum, t) => sum + Math.max(0, t.added), 0);
  const takenOut = terms.slice(1).reduce((sum, t) => sum + Math.max(0, -t.added), 0);
  const interestReceived = terms.reduce(
    (sum, term) => sum + netOfTds(term, term.endDate, policy).reduce((s, payout) => s + payout.amount, 0),
    0,
  );
  const end = terms.at(-1)?.endValue ?? 0;
  const gain = end + takenOut + interestReceived - grossIn;
  const closedOn = isRecord(data.closed) ? storedDate(data.closed.date) : null;
  const closed = closedOn !== null;
  return {
    invested: grossIn - takenOut,
    value: closed ? 0 : end,
    redeemed: closed ? end : null,
    interestReceived,
    gain,
    absReturnPct: grossIn > 0 ? gain / grossIn : null,
    xirr: xirr(cashFlowsOf(terms, data, asOf)),
    years: first?.start ? Math.max(0, yearsBetween(first.start, closedOn ?? asOf)) : 0,
    terms,
    tdsPaid: terms.reduce((sum, t) => sum + t.tds, 0),
  };
}
