// What the loan page shows at the top: balance, instalments, interest,
// charges, the true cost and the effective rate.
import { type CashFlow, roughMonths, type StoredData, sumOf, xirr } from "../maths";
import { loanChargesUntil } from "./loanCharges";
import { loanOutstanding, loanRateOn } from "./loanQueries";
import { loanSchedule } from "./loanSchedule";
import { loanTerms } from "./loanTerms";
import { isPaymentRow, paidFromBank, type ScheduleRow } from "./scheduleRow";

export type LoanSummary = {
  /** Owed today; 0 once closed. */
  outstanding: number;
  /** The sum of all payouts. */
  principal: number;
  /** The amount sanctioned. */
  sanctioned: number;
  /** Payouts up to today. */
  drawn: number;
  /** Share repaid, 0 to 1. */
  repaidPct: number;
  /** The next EMI, else the last paid, else 0. */
  emi: number;
  /** Percent a year today. */
  rate: number;
  nextDue: { date: string; amount: number } | null;
  /** The EMI after the next when it differs by more than 1 and is not the last. */
  emiThen: number | null;
  endDate: string | null;
  plannedEnd: string | null;
  monthsSooner: number;
  emisPaid: number;
  emisTotal: number;
  interestPaid: number;
  interestToCome: number;
  interestAdded: number;
  gst: number;
  principalPaid: number;
  prepaid: number;
  /** Interest the prepayments made have saved, and the months they cut. */
  prepaySaved: number;
  prepayMonths: number;
  charges: { kind: string; amount: number }[];
  chargesTotal: number;
  chargesFinanced: number;
  /** Everything paid less the money received. */
  totalCost: number;
  repaidPerRupee: number | null;
  /** The yearly rate of the loan's real cash flows, or null. */
  effectiveRate: number | null;
  raised: boolean;
};

const interestOf = (rows: readonly ScheduleRow[]) => sumOf(rows, (row) => row.interest);
const gstOf = (row: ScheduleRow) => row.gst ?? 0;

/**
 * The loan's summary on `today`, or null without terms. Charges that were
 * financed (added to the loan or cut from the payout) lower the money
 * received; the others count as paid. The effective rate is the return of
 * the lender's flows: payouts out, every payment and paid charge in.
 */
export function loanSummary(data: StoredData, today: string): LoanSummary | null {
  const terms = loanTerms(data);
  if (!terms) return null;
  const rows = loanSchedule(data);
  const payments = rows.filter(isPaymentRow);
  const plan = loanSchedule(data, { plan: true });
  const closed = terms.closedOn !== null;
  const cutOff = closed && terms.closedOn! < today ? terms.closedOn! : today;

  const paid = payments.filter((row) => row.date <= cutOff);
  const future = closed ? [] : payments.filter((row) => row.date > today);
  const next = closed ? undefined : rows.find((row) => (row.kind === "emi" || row.kind === "interest") && row.date >= today);
  const nextEmiAt = closed ? -1 : rows.findIndex((row) => row.kind === "emi" && row.date >= today);
  const nextEmi = nextEmiAt >= 0 ? rows[nextEmiAt] : undefined;
  const emiAfter = nextEmi ? rows.slice(nextEmiAt + 1).find((row) => row.kind === "emi") : undefined;
  const lastEmi = rows.filter((row) => row.kind === "emi" && row.date <= cutOff).at(-1);

  const outstanding = closed ? 0 : loanOutstanding(data, today, today);
  const endDate = rows.at(-1)?.date ?? null;
  const plannedEnd = plan.at(-1)?.date ?? null;

  const withoutPrepayments = terms.prepayments.length === 0 ? rows : loanSchedule(data, { ignorePrepayments: true });
  const prepaySaved = interestOf(withoutPrepayments) - interestOf(rows);
  const withoutEnd = withoutPrepayments.at(-1)?.date;
  const prepayMonths = endDate && withoutEnd ? roughMonths(endDate, withoutEnd) : 0;

  const charges = loanChargesUntil(data, "9999-12-31");
  const chargesFinanced = sumOf(charges.filter((c) => c.financed), (c) => c.amount);
  const paidCharges = charges.filter((c) => !c.financed);
  const byKind = new Map<string, number>();
  for (const charge of charges) byKind.set(charge.kind, (byKind.get(charge.kind) ?? 0) + charge.amount);

  const principal = sumOf(terms.payouts, (p) => p.amount);
  const received = principal - chargesFinanced;
  const everythingPaid = sumOf(payments, paidFromBank) + sumOf(paidCharges, (c) => c.amount);

  const firstPayout = terms.payouts[0];
  const flows: CashFlow[] = [
    ...terms.payouts.map((p, i) => ({ date: p.date, amount: -(i === 0 ? p.amount - chargesFinanced : p.amount) })),
    ...payments.map((row) => ({ date: row.date, amount: paidFromBank(row) })),
    ...paidCharges.map((c) => ({ date: c.date < firstPayout.date ? firstPayout.date : c.date, amount: c.amount })),
  ];
  const largest = Math.max(principal, outstanding);

  return {
    outstanding,
    principal,
    sanctioned: terms.principal,
    drawn: sumOf(terms.payouts.filter((p) => p.date <= today), (p) => p.amount),
    repaidPct: largest === 0 ? 0 : Math.max(0, Math.min(1, 1 - outstanding / largest)),
    emi: nextEmi?.emi ?? lastEmi?.emi ?? 0,
    rate: loanRateOn(terms, today),
    nextDue: next ? { date: next.date, amount: next.emi } : null,
    emiThen: nextEmi && emiAfter && Math.abs(emiAfter.emi - nextEmi.emi) > 1 && emiAfter.balance > 0.005 ? emiAfter.emi : null,
    endDate,
    plannedEnd,
    monthsSooner: endDate && plannedEnd ? roughMonths(endDate, plannedEnd) : 0,
    emisPaid: rows.filter((row) => row.kind === "emi" && row.date <= cutOff).length,
    emisTotal: rows.filter((row) => row.kind === "emi").length,
    interestPaid: interestOf(paid),
    interestToCome: interestOf(future),
    interestAdded: interestOf(rows.filter((row) => row.kind === "added")),
    gst: sumOf(payments, gstOf),
    principalPaid: sumOf(paid, (row) => row.principal),
    prepaid: sumOf(paid.filter((row) => row.kind === "prepayment"), (row) => row.principal),
    prepaySaved,
    prepayMonths,
    charges: [...byKind].map(([kind, amount]) => ({ kind, amount })),
    chargesTotal: sumOf(charges, (c) => c.amount),
    chargesFinanced,
    totalCost: everythingPaid - received,
    repaidPerRupee: received > 0 ? everythingPaid / received : null,
    effectiveRate: payments.length > 0 ? xirr(flows) : null,
    raised: rows.some((row) => row.raised === true),
  };
}
