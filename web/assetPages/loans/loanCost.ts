// The whole cost of a loan, line by line.
import { type LoanCharge, loanChargeLabels, type LoanSummary } from "../../finance";
import { formatDate, formatMoney, formatNumber, formatPct } from "../../format";
import type { PanelLine } from "./PanelLines";

/** Borrowed and interest lines, above the charges. Only payouts already made count as borrowed. */
export function loanCostHead(summary: LoanSummary): PanelLine[] {
  const differs = Math.abs(summary.sanctioned - summary.drawn) > 0.5;
  const hint = [
    differs ? `of ${formatMoney(summary.sanctioned)} sanctioned` : null,
    summary.chargesFinanced > 0
      ? `${formatMoney(summary.drawn - summary.chargesFinanced)} reached you; ${formatMoney(summary.chargesFinanced)} of charges came out of it`
      : null,
  ].filter(Boolean);
  const lines: PanelLine[] = [
    { label: differs ? "Paid out" : "Borrowed", hint: hint.join(" · ") || undefined, value: formatMoney(summary.drawn) },
    { label: "Interest paid so far", value: formatMoney(summary.interestPaid) },
    {
      label: "Interest still to come",
      hint: summary.interestToCome > 0 ? "At today's rate, with no more prepayments" : undefined,
      value: formatMoney(summary.interestToCome),
    },
  ];
  if (summary.interestAdded > 0) {
    lines.push({ label: "Interest added to the loan", hint: "Built up before the EMIs; it is repaid inside them", value: formatMoney(summary.interestAdded) });
  }
  if (summary.gst > 0) lines.push({ label: "GST on interest", hint: "18% on each EMI's interest", value: formatMoney(summary.gst) });
  return lines;
}

/** A charge's label and the line under it. */
export function chargeLine(charge: LoanCharge): { label: string; hint: string } {
  const label = (loanChargeLabels as Readonly<Record<string, string>>)[charge.kind] ?? "Charge";
  const added = charge.financed && charge.note !== "Cut from the payout" ? "added to the loan" : null;
  return { label, hint: [formatDate(charge.date), added, charge.note || null].filter(Boolean).join(" · ") };
}

/** The total, what a rupee received costs and the effective rate. */
export function loanCostFoot(summary: LoanSummary): PanelLine[] {
  const interest = summary.interestPaid + summary.interestToCome + summary.interestAdded;
  const parts = [`${formatMoney(interest)} interest`];
  if (summary.gst > 0) parts.push(`${formatMoney(summary.gst)} GST`);
  if (summary.chargesTotal > 0) parts.push(`${formatMoney(summary.chargesTotal)} charges`);
  const lines: PanelLine[] = [{ label: "What borrowing costs", hint: parts.join(" + "), value: formatMoney(summary.totalCost), strong: true }];
  if (summary.repaidPerRupee !== null) lines.push({ label: "Repaid for every ₹1 received", value: `₹${formatNumber(summary.repaidPerRupee, 2)}` });
  lines.push({
    label: "Effective rate a year",
    hint:
      summary.chargesTotal > 0
        ? "Interest compounding monthly, with the charges counted. Compare with the APR on the bank's Key Facts Statement"
        : "Interest compounding monthly. Charges would raise it",
    value: summary.effectiveRate === null ? "—" : formatPct(summary.effectiveRate, 2),
  });
  return lines;
}
