// Charges on a loan: fees paid to take it, insurance, conversions and the
// prepayment charges its prepayments carried.
import type { StoredData } from "../maths";
import { type LoanCharge, loanTerms } from "./loanTerms";

export const loanChargeKinds = [
  { value: "processing_fee", label: "Processing / login fee", hint: "Usually 0.25–2% of the loan, plus GST" },
  { value: "legal_technical", label: "Legal & technical / valuation", hint: "Title check and property valuation" },
  { value: "mortgage_registration", label: "Mortgage registration (MODT), stamp duty", hint: "State charge on depositing the title deeds, plus CERSAI" },
  { value: "insurance", label: "Loan insurance", hint: "Home-loan protection, credit-life or property cover; often added to the loan" },
  { value: "conversion_fee", label: "Conversion / switch fee", hint: "Paid to move to a lower rate with the same lender" },
  { value: "prepayment_charge", label: "Prepayment / foreclosure charge", hint: "None on floating-rate loans to individuals; fixed-rate loans can carry one" },
  { value: "penal", label: "Late payment / bounce charge", hint: "Penal charges on a missed or returned EMI" },
  { value: "other", label: "Other charge", hint: "Documentation, statements, pre-EMI interest…" },
] as const;

export type LoanChargeKind = (typeof loanChargeKinds)[number]["value"];

export const loanChargeLabels = Object.fromEntries(loanChargeKinds.map((kind) => [kind.value, kind.label])) as Readonly<
  Record<LoanChargeKind, string>
>;

/** The charges dated up to a date, the prepayments' charges among them, by date. */
export function loanChargesUntil(data: StoredData, date: string): LoanCharge[] {
  const terms = loanTerms(data);
  if (!terms) return [];
  const prepaymentCharges: LoanCharge[] = terms.prepayments
    .filter((p) => p.charge > 0)
    .map((p) => ({ date: p.date, kind: "prepayment_charge", amount: p.charge, financed: false, note: "" }));
  return [...terms.charges, ...prepaymentCharges]
    .filter((charge) => charge.date <= date)
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}
