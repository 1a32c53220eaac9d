// The month-by-month schedule of a loan repaid in EMIs.
import { addDays, addMonths, daysBetween } from "../../format";
import { emiFor } from "../maths";
import { monthsToClear, rateInEffect, simpleInterestDays } from "./loanInterest";
import type { LoanPayout, LoanTerms, Prepayment, RateChange } from "./loanTerms";
import type { ScheduleRow } from "./scheduleRow";

/** An amount paid on top of every EMI from a date on. */
export type MonthlyExtra = { from: string; amount: number };

type Event = { kind: "payout"; date: string; payout: LoanPayout } | { kind: "prepayment"; date: string; prepayment: Prepayment };

const owedNothing = 0.005;

/**
 * The rows of an EMI loan:
 * 1. for a staged loan, the months before the first EMI's period: interest
 *    on what has been paid out, either paid each month or added to the loan;
 * 2. one instalment a month from the first EMI until the loan is repaid, at
 *    most max(3 × months, 600) of them. Each month's interest is a twelfth
 *    of the yearly rate on the balance, split pro rata wherever a payout or
 *    prepayment changes the balance inside the month.
 * A rate change applies from the first instalment after its start: with
 * effect `tenure` the EMI stays and the end moves; with `emi` the EMI is set
 * to clear the loan in as many instalments as the old EMI needed. An EMI that
 * no longer covers a month's interest is raised to clear the loan by the
 * planned end (`raised`). A prepayment with effect `emi` keeps the end date:
 * the EMI is reset after the next instalment.
 */
export function emiSchedule(
  terms: LoanTerms,
  rateChanges: RateChange[],
  prepayments: Prepayment[],
  monthlyExtra?: MonthlyExtra,
): ScheduleRow[] {
  const rows: ScheduleRow[] = [];
  const rateOn = (day: string) => rateInEffect(terms, rateChanges, day);
  const payouts = terms.payouts;
  const firstPayout = payouts[0];
  let balance = 0;
  let nextPayout = 0;
  const payOut = (payout: LoanPayout, date: string, rate: number) => {
    balance += payout.amount;
    if (terms.staged) {
      rows.push({ n: 0, date, kind: "payout", emi: 0, interest: 0, principal: 0, balance, rate, drawn: payout.amount });
    }
  };

  if (terms.staged && firstPayout.date < terms.emiFrom) {
    const periodEnds: string[] = [];
    for (let j = 1; j <= 599; j++) {
      const end = addMonths(terms.firstEmi, -j);
      if (!(end > firstPayout.date)) break;
      periodEnds.unshift(end);
    }
    payOut(payouts[nextPayout++], firstPayout.date, rateOn(firstPayout.date));
    let periodStart = firstPayout.date;
    let addedInterest = 0;
    for (const end of periodEnds) {
      let interest = 0;
      let cursor = periodStart;
      while (nextPayout < payouts.length && payouts[nextPayout].date < end) {
        const payout = payouts[nextPayout++];
        interest += simpleInterestDays(balance, rateOn(cursor), cursor, payout.date);
        payOut(payout, payout.date, rateOn(payout.date));
        cursor = payout.date;
      }
      interest += simpleInterestDays(balance, rateOn(cursor), cursor, end);
      if (terms.preEmi === "paid") {
        rows.push({ n: 0, date: end, kind: "interest", emi: interest, interest, principal: 0, balance, rate: rateOn(cursor) });
      } else {
        addedInterest += interest;
      }
      periodStart = end;
    }
    if (terms.preEmi === "added" && addedInterest > owedNothing) {
      balance += addedInterest;
      rows.push({ n: 0, date: terms.emiFrom, kind: "added", emi: 0, interest: addedInterest, principal: 0, balance, rate: rateOn(terms.emiFrom) });
    }
  }
  while (nextPayout < payouts.length && payouts[nextPayout].date <= terms.emiFrom) {
    const payout = payouts[nextPayout++];
    payOut(payout, payout.date, rateOn(payout.date));
  }

  const events: Event[] = [
    ...prepayments.filter((p) => p.date >= firstPayout.date).map((prepayment) => ({ kind: "prepayment" as const, date: prepayment.date, prepayment })),
    ...payouts.slice(nextPayout).map((payout) => ({ kind: "payout" as const, date: payout.date, payout })),
  ].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : a.kind === b.kind ? 0 : a.kind === "prepayment" ? -1 : 1));

  let rate = rateOn(addDays(terms.firstEmi, -1));
  let emi = terms.emi ?? emiFor(balance > 0 ? balance : terms.principal, rate, terms.months);
  const plannedLast = addMonths(terms.firstEmi, terms.months - 1);
  const monthsLeft = (date: string) => Math.max(1, Math.round(daysBetween(date, plannedLast) / 30.4375) + 1);

  let nextChange = 0;
  let nextEvent = 0;
  let periodStart = terms.emiFrom;
  let lastPoint = periodStart;
  let accrued = 0;
  let resetAfterNext: number | null = null;
  const limit = Math.max(3 * terms.months, 600);

  for (let k = 0; k < limit && (balance > owedNothing || nextEvent < events.length); k++) {
    const due = addMonths(terms.firstEmi, k);
    const periodDays = Math.max(1, daysBetween(periodStart, due));
    const accrueTo = (date: string) => {
      accrued += (rate / 12) * balance * (daysBetween(lastPoint, date) / periodDays);
      lastPoint = date;
    };

    while (nextChange < rateChanges.length && rateChanges[nextChange].from < due) {
      const change = rateChanges[nextChange++];
      const instalmentsNeeded = monthsToClear(balance, emi, rate / 12);
      rate = change.rate / 100;
      if (change.emi > 0) emi = change.emi;
      else if (change.effect === "emi" && Number.isFinite(instalmentsNeeded) && instalmentsNeeded > 0) {
        emi = emiFor(balance, rate, instalmentsNeeded);
      }
    }

    while (nextEvent < events.length && events[nextEvent].date < due) {
      const event = events[nextEvent++];
      const date = event.date < periodStart ? periodStart : event.date;
      accrueTo(date);
      if (event.kind === "payout") {
        payOut(event.payout, date, rate);
        emi = emiFor(balance, rate, monthsLeft(due));
        continue;
      }
      if (balance <= owedNothing) continue;
      const before = balance;
      const principal = Math.min(balance, event.prepayment.amount);
      balance -= principal;
      if (balance <= owedNothing) {
        rows.push({ n: 0, date, kind: "prepayment", emi: principal + accrued, interest: accrued, principal, balance: Math.max(0, balance), rate });
        accrued = 0;
        continue;
      }
      rows.push({ n: 0, date, kind: "prepayment", emi: principal, interest: 0, principal, balance, rate });
      if (event.prepayment.effect === "emi") {
        const instalmentsNeeded = monthsToClear(before, emi, rate / 12);
        if (Number.isFinite(instalmentsNeeded) && instalmentsNeeded > 1) resetAfterNext = instalmentsNeeded - 1;
      }
    }

    if (balance <= owedNothing) {
      if (nextEvent >= events.length) break;
      periodStart = due;
      lastPoint = due;
      accrued = 0;
      continue;
    }

    let raised = false;
    if (rate > 0 && emi <= (rate / 12) * balance + owedNothing) {
      emi = emiFor(balance, rate, monthsLeft(due));
      raised = true;
    }
    accrueTo(due);
    const interest = accrued;
    const extra = monthlyExtra && due >= monthlyExtra.from ? monthlyExtra.amount : 0;
    const principal = Math.min(balance, emi - interest + extra);
    if (!(principal > 0)) break;
    balance -= principal;
    rows.push({
      n: k + 1,
      date: due,
      kind: "emi",
      emi: interest + principal,
      interest,
      principal,
      balance: Math.max(0, balance),
      rate,
      ...(raised ? { raised } : {}),
    });
    if (resetAfterNext !== null && balance > owedNothing) emi = emiFor(balance, rate, resetAfterNext);
    resetAfterNext = null;
    periodStart = due;
    lastPoint = due;
    accrued = 0;
  }
  return rows;
}
