// The gold pledged for a loan against what is owed on it.
import type { ForeclosureQuote, LoanSummary } from "../../finance";
import { formatDate, formatMoney, formatPct } from "../../format";
import type { PanelLine } from "./PanelLines";

export type GoldPledge = { grams: number; karat: number; repayment: string; endDate: string | null };

const repaidTexts: Readonly<Record<string, string>> = {
  interest_only: "Interest monthly, principal at the end",
  emi: "In EMIs",
  bullet: "All at the end",
};

/** What the gold is worth today, or null without its grams or a gold price. */
export function pledgedGoldValue(grams: number, karat: number, goldPerGram: number | null): number | null {
  return grams > 0 && goldPerGram ? (grams * karat * goldPerGram) / 24 : null;
}

export function goldPledgedLines(
  pledge: GoldPledge,
  quote: ForeclosureQuote | null,
  summary: Pick<LoanSummary, "outstanding">,
  goldPerGram: number | null,
): PanelLine[] {
  const { grams, karat } = pledge;
  const value = pledgedGoldValue(grams, karat, goldPerGram);
  const owed = quote ? quote.owed + quote.interest : summary.outstanding;
  const lines: PanelLine[] = [
    grams > 0 ? { label: "Gold", hint: `${karat}K`, value: `${grams} g` } : { label: "Gold", hint: "Add the grams under Edit", value: "—" },
    {
      label: "Value today",
      hint: goldPerGram ? `24K at ${formatMoney(goldPerGram)}/g, scaled to ${karat}K` : "Gold price not loaded yet",
      value: value === null ? "—" : formatMoney(value),
    },
    { label: "Owed with interest so far", value: formatMoney(owed) },
  ];
  if (value) {
    lines.push({
      label: "Loan against the gold's value",
      hint: "Lenders ask for more gold, or part repayment, when the gold price falls",
      value: formatPct(owed / value, 0),
      strong: true,
    });
  }
  lines.push({
    label: "Repaid",
    hint: pledge.endDate ? `Due ${formatDate(pledge.endDate)}` : undefined,
    value: repaidTexts[pledge.repayment] ?? repaidTexts.bullet,
  });
  return lines;
}
