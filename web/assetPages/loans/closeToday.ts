// What repaying a loan today would take, line by line.
import type { ForeclosureQuote } from "../../finance";
import { formatDate, formatMoney } from "../../format";
import type { PanelLine } from "./PanelLines";

export function closeTodayLines(quote: ForeclosureQuote, foreclosurePct: number, floating: boolean, interestToCome: number): PanelLine[] {
  const chargeHint =
    foreclosurePct > 0
      ? `${foreclosurePct}% of what's owed, plus 18% GST`
      : floating
        ? "None on a floating-rate loan to an individual"
        : "None recorded: check the loan agreement and add it under Edit";
  const lines: PanelLine[] = [
    { label: "Still owed", value: formatMoney(quote.owed) },
    { label: "Interest since the last EMI", value: formatMoney(quote.interest) },
    { label: "Foreclosure charge", hint: chargeHint, value: formatMoney(quote.charge) },
    { label: "To close today", value: formatMoney(quote.total), strong: true },
  ];
  if (interestToCome > 0) {
    const spared = interestToCome - quote.interest - quote.charge;
    lines.push({
      label: "Interest you'd no longer pay",
      hint: "Interest still to come, less the interest and charge above",
      value: `${spared < 0 ? "−" : ""}${formatMoney(Math.abs(spared))}`,
      tone: spared < 0 ? "loss" : undefined,
    });
  }
  return lines;
}

export function lockInText(quote: ForeclosureQuote): string | null {
  return quote.lockInUntil ? `Lock-in until ${formatDate(quote.lockInUntil)}: most lenders won't take full repayment before then.` : null;
}
