// The four classes the investments page groups market holdings into.
import type { Position } from "../finance";
import { categoryColor } from "../charts";

export type InvestmentClass = "stocks" | "eq" | "debt" | "intl";

export type ClassColumns = { name: string; units: string; price: string };

export type InvestmentClassMeta = { key: InvestmentClass; label: string; color: string; columns: ClassColumns };

const shareColumns: ClassColumns = { name: "Share / ETF", units: "Qty", price: "Price" };
const fundColumns: ClassColumns = { name: "Fund", units: "Units", price: "NAV" };

/** Ungrouped tables mix shares and funds. */
export const mixedColumns: ClassColumns = { name: "Instrument", units: "Units", price: "NAV / price" };

/** In the order the page shows them. */
export const investmentClasses: readonly InvestmentClassMeta[] = [
  { key: "stocks", label: "Stocks & ETFs", color: categoryColor("stocks"), columns: shareColumns },
  { key: "eq", label: "Equity funds", color: categoryColor("mf_equity"), columns: fundColumns },
  { key: "debt", label: "Debt & hybrid funds", color: categoryColor("mf_debt"), columns: fundColumns },
  { key: "intl", label: "International", color: "var(--cat-property)", columns: shareColumns },
];

export function classMeta(key: InvestmentClass): InvestmentClassMeta {
  return investmentClasses.find((meta) => meta.key === key)!;
}

export function classOf(position: Pick<Position, "instrument" | "bucket">): InvestmentClass {
  if (position.instrument.currency !== "INR") return "intl";
  if (position.instrument.kind !== "mf") return "stocks";
  return position.bucket === "mf_debt" ? "debt" : "eq";
}
