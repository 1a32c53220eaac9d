// What a purchase on EMI really cost once interest, GST and fees are set
// against any upfront discount.
import type { LoanSummary } from "../../finance";
import { formatMoney, formatPct } from "../../format";
import type { PanelLine } from "./PanelLines";

type CostFigures = Pick<LoanSummary, "interestPaid" | "interestToCome" | "gst" | "chargesTotal" | "totalCost">;

/** A "no-cost" EMI: the discount gives back the interest, give or take the larger of ₹100 and 5 % of it. */
export function discountCoversInterest(discount: number, interest: number): boolean {
  return discount > 0 && Math.abs(discount - interest) <= Math.max(100, 0.05 * interest);
}

export function consumerCostLines(summary: CostFigures, price: number, discount: number): PanelLine[] {
  const lines: PanelLine[] = [];
  if (price > 0) lines.push({ label: "Purchase price", value: formatMoney(price) });
  lines.push({ label: "Interest over the EMIs", value: formatMoney(summary.interestPaid + summary.interestToCome) });
  lines.push({ label: "GST on the interest", hint: "18%, charged by the card issuer each month", value: formatMoney(summary.gst) });
  lines.push({ label: "Processing fee and charges", value: formatMoney(summary.chargesTotal) });
  if (discount > 0) {
    lines.push({ label: "Upfront discount", hint: 'How a "no-cost" EMI gives the interest back', value: `−${formatMoney(discount)}` });
  }
  const real = summary.totalCost - discount;
  lines.push({
    label: "Real cost of paying in EMIs",
    hint: price > 0 ? `${formatPct(real / price, 1)} on top of the price` : undefined,
    value: formatMoney(real),
    strong: true,
    tone: real > 0.5 ? "loss" : undefined,
  });
  return lines;
}
