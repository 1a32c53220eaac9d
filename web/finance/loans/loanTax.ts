// A loan's tax treatment for one financial year.
import { fyOf, type StoredData, sumOf } from "../maths";
import { loanKindOf } from "./loanKinds";
import { loanPaymentsBetween } from "./loanQueries";
import { loanSchedule } from "./loanSchedule";
import { isPaymentRow } from "./scheduleRow";

export type EducationInterestWindow = { firstFy: number; lastFy: number; expected: boolean };

export type LoanTaxYear = {
  /** Interest and principal paid in the year (GST not included). */
  interest: number;
  principal: number;
  interestSection: string | null;
  principalSection: string | null;
  window: EducationInterestWindow | null;
  inWindow: boolean;
  note: string;
};

/**
 * 80E allows education-loan interest for the year repayment starts and the
 * seven after it: the window starts with the first payment that carries
 * interest. `expected`: that payment is still to come after the date.
 */
export function educationInterestWindow(data: StoredData, date?: string): EducationInterestWindow | null {
  const first = loanSchedule(data).find((row) => isPaymentRow(row) && row.interest > 0);
  if (!first) return null;
  const firstFy = fyOf(first.date);
  return { firstFy, lastFy: firstFy + 7, expected: date ? first.date > date : false };
}

export function loanTaxForFy(data: StoredData, fy: number): LoanTaxYear {
  const rows = loanPaymentsBetween(data, `${fy}-04-01`, `${fy + 1}-03-31`);
  const paid = { interest: sumOf(rows, (r) => r.interest), principal: sumOf(rows, (r) => r.principal) };
  const kind = loanKindOf(data);
  if (kind.tax === "home") {
    return {
      ...paid,
      interestSection: "24(b)",
      principalSection: "80C",
      window: null,
      inWindow: false,
      note: "Interest: up to ₹2 lakh for a home you live in (old regime), in full against rent for a let-out one. Principal, prepayments included: within the ₹1.5 lakh 80C limit (old regime).",
    };
  }
  if (kind.tax === "education") {
    const window = educationInterestWindow(data);
    const inWindow = window !== null && fy >= window.firstFy && fy <= window.lastFy;
    return {
      ...paid,
      interestSection: inWindow ? "80E" : null,
      principalSection: null,
      window,
      inWindow,
      note: "Interest paid is deductible in full under 80E (old regime only), for the year repayment starts and the seven after it. Principal isn't. The loan must be in the name of the student, a parent or the spouse.",
    };
  }
  return {
    ...paid,
    interestSection: null,
    principalSection: null,
    window: null,
    inWindow: false,
    note:
      kind.key === "lap"
        ? "A loan against property has no tax benefit of its own. Its interest counts only if the money went into a business, or to buy or build a house."
        : "No deduction for this kind of loan, unless the money was used for a business or to buy a house.",
  };
}
