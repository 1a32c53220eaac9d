// The lines of the "This month" panel.
import { monthOutgoings } from "./money/monthOutgoings";
import type { MonthRecord } from "./money/moneyTypes";

export type CashFlowLine = { label: string; amount: number | null };

// Amounts under half a rupee are rounding, not money.
const shownFrom = 0.5;

/** "Income" (null without income records), then the outgoings large enough to show; "Spent" only with income. */
export function cashFlowLines(month: MonthRecord, hasIncome: boolean): { lines: CashFlowLine[]; left: number } {
  const outgoings = monthOutgoings(month);
  const lines: CashFlowLine[] = [{ label: "Income", amount: hasIncome ? month.income : null }];
  const candidates: CashFlowLine[] = [
    ...(hasIncome ? [{ label: "Spent", amount: outgoings.spent }] : []),
    { label: "Invested", amount: outgoings.invested },
    { label: "EMIs", amount: outgoings.emis },
    { label: "Premiums", amount: outgoings.premiums },
  ];
  for (const line of candidates) if (Math.abs(line.amount ?? 0) > shownFrom) lines.push(line);
  return { lines, left: outgoings.left };
}
