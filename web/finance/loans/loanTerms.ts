// A loan's stored data turned into normalised terms.
import { addMonths } from "../../format";
import { finiteOrZero, isFilled, isRecord, type StoredData, storedDate, storedList, storedText } from "../maths";
import { loanKindOf } from "./loanKinds";

export type LoanCharge = { date: string; kind: string; amount: number; financed: boolean; note: string };

export type LoanPayout = { date: string; amount: number };
/** `rate` in percent; `effect` tenure keeps the EMI, emi keeps the end date; `emi` a typed new EMI (0 when none). */
export type RateChange = { from: string; rate: number; effect: "tenure" | "emi"; emi: number };
export type Prepayment = { date: string; amount: number; effect: "tenure" | "emi"; charge: number };
export type Repayment = "emi" | "interest_only" | "bullet";

export type LoanTerms = {
  /** The amount sanctioned. */
  principal: number;
  /** A fraction a year. */
  rate: number;
  firstEmi: string;
  /** Date of the first payout. */
  disbursed: string;
  /** One month before the first EMI: the start of the first EMI's period. */
  emiFrom: string;
  months: number;
  /** The typed EMI of an EMI loan, else null (worked out from rate and tenure). */
  emi: number | null;
  payouts: LoanPayout[];
  /** An EMI loan paid out in more than one payout, or before the first EMI's period. */
  staged: boolean;
  preEmi: "paid" | "added";
  repayment: Repayment;
  gstOnInterest: boolean;
  foreclosurePct: number;
  lockInMonths: number;
  rateChanges: RateChange[];
  prepayments: Prepayment[];
  charges: LoanCharge[];
  /** The typed outstanding balance, or null. */
  override: number | null;
  floating: boolean;
  /** The kind's label. */
  kind: string;
  closedOn: string | null;
};

function byKey<T>(key: keyof T) {
  return (a: T, b: T) => (a[key] < b[key] ? -1 : a[key] > b[key] ? 1 : 0);
}

/** Rate changes that have a start date and a numeric rate, by start date. */
export function rateChangesOf(list: unknown): RateChange[] {
  return storedList(list)
    .filter((c) => storedDate(c.from) !== "" && isFilled(c.rate) && Number.isFinite(Number(c.rate)))
    .map((c) => ({
      from: storedDate(c.from),
      rate: Number(c.rate),
      effect: c.effect === "emi" ? ("emi" as const) : ("tenure" as const),
      emi: finiteOrZero(c.emi),
    }))
    .sort(byKey("from"));
}

/**
 * Prepayments with a date and an amount above 0, by date. A zero or negative
 * "prepayment" would add to what is owed, so it is left out.
 */
export function prepaymentsOf(list: unknown): Prepayment[] {
  return storedList(list)
    .filter((p) => storedDate(p.date) !== "" && finiteOrZero(p.amount) > 0)
    .map((p) => ({
      date: storedDate(p.date),
      amount: finiteOrZero(p.amount),
      effect: p.effect === "emi" ? ("emi" as const) : ("tenure" as const),
      charge: finiteOrZero(p.charge),
    }))
    .sort(byKey("date"));
}

/**
 * The loan's terms, or null when it has no amount, no tenure, or no date to
 * start its repayment from. A loan paid out in one go without a payout date
 * is taken as paid out at the start of the first EMI's period.
 */
export function loanTerms(data: StoredData): LoanTerms | null {
  const principal = finiteOrZero(data.principal);
  const months = Math.round(finiteOrZero(data.months));
  if (!(principal > 0) || !(months > 0)) return null;
  const repayment: Repayment = data.repayment === "interest_only" || data.repayment === "bullet" ? data.repayment : "emi";
  const disbursedOn = storedDate(data.disbursed_on);
  const start = storedDate(data.start);
  const firstEmi =
    repayment !== "emi" && disbursedOn ? addMonths(disbursedOn, 1) : start || (disbursedOn ? addMonths(disbursedOn, 1) : "");
  if (!firstEmi) return null;
  const emiFrom = addMonths(firstEmi, -1);

  let payouts: LoanPayout[] = storedList(data.disbursals)
    .filter((d) => storedDate(d.date) !== "" && finiteOrZero(d.amount) > 0)
    .map((d) => ({ date: storedDate(d.date), amount: finiteOrZero(d.amount) }))
    .sort(byKey("date"));
  if (payouts.length === 0) {
    const firstPayout = finiteOrZero(data.first_payout);
    payouts = [
      {
        date: disbursedOn && disbursedOn < emiFrom ? disbursedOn : emiFrom,
        amount: firstPayout > 0 ? Math.min(firstPayout, principal) : principal,
      },
    ];
  }

  const charges: LoanCharge[] = storedList(data.charges)
    .filter((c) => storedDate(c.date) !== "" && finiteOrZero(c.amount) > 0)
    .map((c) => ({
      date: storedDate(c.date),
      kind: storedText(c.kind) || "other",
      amount: finiteOrZero(c.amount),
      financed: c.financed === true,
      note: storedText(c.note),
    }));
  const received = finiteOrZero(data.received);
  if (received > 0 && received < principal && !charges.some((c) => c.kind === "processing_fee")) {
    charges.push({ date: payouts[0].date, kind: "processing_fee", amount: principal - received, financed: true, note: "Cut from the payout" });
  }
  charges.sort(byKey("date"));

  const kind = loanKindOf(data);
  const typedEmi = finiteOrZero(data.emi);
  return {
    principal,
    rate: finiteOrZero(data.rate) / 100,
    firstEmi,
    disbursed: payouts[0].date,
    emiFrom,
    months,
    emi: typedEmi > 0 && repayment === "emi" ? typedEmi : null,
    payouts,
    staged: repayment === "emi" && (payouts.length > 1 || payouts[0].date < emiFrom),
    preEmi: data.pre_emi === "paid" ? "paid" : "added",
    repayment,
    gstOnInterest: data.gst_on_interest === "yes" || data.gst_on_interest === true,
    foreclosurePct: finiteOrZero(data.foreclosure_pct),
    lockInMonths: finiteOrZero(data.lock_in_months),
    rateChanges: rateChangesOf(data.rate_changes),
    prepayments: prepaymentsOf(data.prepayments),
    charges,
    override: isFilled(data.outstanding) ? finiteOrZero(data.outstanding) : null,
    floating: isFilled(data.rate_type) ? data.rate_type === "floating" : kind.presets.rate_type === "floating",
    kind: kind.label,
    closedOn: isRecord(data.closed) ? storedDate(data.closed.date) || null : null,
  };
}
