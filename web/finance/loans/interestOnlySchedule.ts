// The schedule of a loan whose interest is paid monthly with the principal
// at the end (`interest_only`), or everything at the end (`bullet`).
import { addMonths } from "../../format";
import { rateInEffect, simpleInterestDays } from "./loanInterest";
import type { LoanPayout, LoanTerms, Prepayment, RateChange } from "./loanTerms";
import type { ScheduleRow } from "./scheduleRow";

type Event = { kind: "payout"; date: string; payout: LoanPayout } | { kind: "prepayment"; date: string; prepayment: Prepayment };

/**
 * Interest is simple (days ÷ 365) from the first payout. On each due date
 * (every month, or only the planned last date for a bullet loan) the
 * interest built up is paid, and on the last one the whole balance too. A
 * prepayment pays the interest built up first, then principal.
 */
export function interestOnlySchedule(terms: LoanTerms, rateChanges: RateChange[], prepayments: Prepayment[]): ScheduleRow[] {
  const rows: ScheduleRow[] = [];
  const rateOn = (day: string) => rateInEffect(terms, rateChanges, day);
  const [first, ...later] = terms.payouts;
  const plannedLast = addMonths(terms.firstEmi, terms.months - 1);
  const dueDates = terms.repayment === "bullet" ? [plannedLast] : Array.from({ length: terms.months }, (_, i) => addMonths(terms.firstEmi, i));
  const events: Event[] = [
    ...later.map((payout) => ({ kind: "payout" as const, date: payout.date, payout })),
    ...prepayments.filter((p) => p.date >= first.date).map((prepayment) => ({ kind: "prepayment" as const, date: prepayment.date, prepayment })),
  ].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : a.kind === b.kind ? 0 : a.kind === "payout" ? -1 : 1));

  let balance = first.amount;
  let lastPoint = first.date;
  let accrued = 0;
  let nextEvent = 0;
  const accrueTo = (date: string) => {
    accrued += simpleInterestDays(balance, rateOn(lastPoint), lastPoint, date);
    lastPoint = date;
  };

  for (const [index, due] of dueDates.entries()) {
    if (!(balance > 0.005)) break;
    while (nextEvent < events.length && events[nextEvent].date < due) {
      const event = events[nextEvent++];
      accrueTo(event.date);
      if (event.kind === "payout") {
        balance += event.payout.amount;
        rows.push({ n: 0, date: event.date, kind: "payout", emi: 0, interest: 0, principal: 0, balance, rate: rateOn(event.date), drawn: event.payout.amount });
        continue;
      }
      const interest = Math.min(accrued, event.prepayment.amount);
      const principal = Math.min(balance, event.prepayment.amount - interest);
      accrued -= interest;
      balance -= principal;
      rows.push({ n: 0, date: event.date, kind: "prepayment", emi: interest + principal, interest, principal, balance, rate: rateOn(event.date) });
    }
    accrueTo(due);
    const principal = due === plannedLast ? balance : 0;
    balance -= principal;
    rows.push({ n: index + 1, date: due, kind: "emi", emi: accrued + principal, interest: accrued, principal, balance, rate: rateOn(due) });
    accrued = 0;
  }
  return rows;
}
