// The strip of a loan's facts under its figures, each only where it applies.
import type { LoanKind, LoanSummary, LoanTerms } from "../../finance";
import { formatDate, formatMoney, formatNumber } from "../../format";
import { tenureText } from "./loanTexts";

export type LoanFact = { label: string; value: string; mono?: boolean; propertyId?: number };

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");

export function loanFacts(
  data: Readonly<Record<string, unknown>>,
  terms: LoanTerms,
  summary: LoanSummary,
  kind: Pick<LoanKind, "key">,
  firstRate: number,
  institution: string,
  names: ReadonlyMap<number, string>,
): LoanFact[] {
  const facts: LoanFact[] = [];
  const staged = terms.staged || kind.key === "education";
  const emi = terms.repayment === "emi";
  facts.push({ label: staged ? "Sanctioned" : "Borrowed", value: formatMoney(terms.principal) });
  if (staged && Math.abs(summary.drawn - terms.principal) > 0.5) facts.push({ label: "Paid out", value: formatMoney(summary.drawn) });
  const received = Number(data.received);
  if (kind.key === "personal" && received > 0) facts.push({ label: "Received", value: formatMoney(received) });
  const from = Math.abs(firstRate - summary.rate) > 1e-9 ? `, from ${Number(firstRate.toFixed(2))}%` : "";
  facts.push({ label: "Rate", value: `${summary.rate}% ${terms.floating ? "floating" : "fixed"}${from}` });
  if (emi) facts.push({ label: "EMI", value: formatMoney(summary.emi) });
  facts.push({ label: emi ? "Tenure" : "Term", value: `${terms.months} months (${tenureText(terms.months)})` });
  if (!emi || kind.key === "gold") facts.push({ label: "Taken on", value: formatDate(terms.disbursed) });
  if (emi) facts.push({ label: kind.key === "education" ? "EMIs start" : "First EMI", value: formatDate(terms.firstEmi) });
  else facts.push({ label: "Due", value: formatDate(summary.endDate) });
  if (institution) facts.push({ label: "Lender", value: institution });
  if (text(data.account_no)) facts.push({ label: "Account", value: text(data.account_no), mono: true });
  if (text(data.vehicle)) facts.push({ label: "Vehicle", value: text(data.vehicle) });
  if (text(data.student)) facts.push({ label: "Student", value: [text(data.student), text(data.course)].filter(Boolean).join(" · ") });
  if (text(data.college)) facts.push({ label: "College", value: text(data.college) });
  const grams = Number(data.grams);
  if (kind.key === "gold" && grams > 0) facts.push({ label: "Gold pledged", value: `${formatNumber(grams, 1)} g · ${Number(data.karat) || 22}K` });
  if (text(data.item)) facts.push({ label: "Bought", value: [text(data.item), Number(data.price) > 0 ? formatMoney(Number(data.price)) : ""].filter(Boolean).join(" · ") });
  if (kind.key === "personal" && text(data.purpose) && text(data.purpose) !== "Other") facts.push({ label: "Taken for", value: text(data.purpose) });
  const propertyId = Number(data.property_id);
  const property = names.get(propertyId);
  if (property) facts.push({ label: kind.key === "lap" ? "Pledged" : "For", value: property, propertyId });
  return facts;
}
