// What the "What if" panel says about a change that is never saved.
import type { RateSwitchComparison, ScheduleComparison } from "../../finance";
import { formatMoney, formatMonth } from "../../format";
import { monthsText, spanText } from "./loanTexts";

export type WhatIfLine = { text: string; tone?: "gain" | "loss"; strong?: boolean };

/** Paying extra: the interest it saves, the sooner end and the lower EMI. */
export function prepayLines(result: ScheduleComparison, fixedRate: boolean): WhatIfLine[] {
  const lines: WhatIfLine[] = [
    { text: `Interest still to come falls by ${formatMoney(Math.max(0, result.interestSaved))}`, tone: "gain", strong: true },
  ];
  if (result.monthsCut > 0) lines.push({ text: `The loan ends ${spanText(result.monthsCut)} sooner, in ${formatMonth(result.endDate)}` });
  if (result.emiChange < -1) lines.push({ text: `The EMI falls by ${formatMoney(-result.emiChange)} to ${formatMoney(result.emi)}` });
  if (fixedRate) lines.push({ text: "A fixed-rate loan may charge for prepaying; that isn't counted here." });
  return lines;
}

/** Another rate: the interest, end and EMI at it, and whether a switching cost pays for itself. */
export function switchLines(result: RateSwitchComparison, rate: number): WhatIfLine[] {
  const lower = result.interestSaved >= 0;
  const lines: WhatIfLine[] = [
    {
      text: `At ${rate}%, interest still to come would be ${lower ? "lower" : "higher"} by ${formatMoney(Math.abs(result.interestSaved))}`,
      tone: lower ? "gain" : "loss",
      strong: true,
    },
  ];
  if (result.monthsCut !== 0) {
    lines.push({ text: `The loan would end ${spanText(result.monthsCut)} ${result.monthsCut > 0 ? "sooner" : "later"}, in ${formatMonth(result.endDate)}` });
  }
  if (Math.abs(result.emiChange) > 1) {
    lines.push({ text: `The EMI would be ${formatMoney(result.emi)}, ${result.emiChange < 0 ? "lower" : "higher"} by ${formatMoney(Math.abs(result.emiChange))}` });
  }
  if (result.cost > 0 && result.interestSaved > 0) {
    const cost = formatMoney(result.cost);
    const verdict =
      result.breakEvenMonths === null
        ? `The ${cost} cost is more than the interest saved`
        : `The ${cost} cost is covered by the interest saved in ${monthsText(result.breakEvenMonths)}`;
    lines.push({ text: `${verdict}; after it, ${formatMoney(Math.abs(result.net))} ${result.net >= 0 ? "less" : "more"} is paid in all` });
  }
  return lines;
}
