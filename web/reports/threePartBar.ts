// The three parts a month's change of net worth is split into, as the bars,
// cards and chart of the cash-flow page draw them.
import type { LegendItem } from "../charts";
import type { MonthChange } from "../finance";
import { HALF_RUPEE } from "./growthReport";

export type ChangePart = "earned" | "fromIncome" | "notFromIncome";

export type ChangeFigures = Pick<MonthChange, ChangePart>;

export type BarPart = { part: ChangePart; amount: number; color: string };

const partColors: Record<ChangePart, string> = { earned: "var(--s1)", fromIncome: "var(--s5)", notFromIncome: "var(--nonincome)" };
const lossColor = "var(--loss)";

export const CHANGE_PARTS: readonly ChangePart[] = ["earned", "fromIncome", "notFromIncome"];

/** A part's colour: what investments earned turns to the loss colour when they fell. */
export function partColor(part: ChangePart, amount: number): string {
  return part === "earned" && amount < 0 ? lossColor : partColors[part];
}

/** The parts of at least half a rupee in size, in their fixed order. */
export function barParts(figures: ChangeFigures): BarPart[] {
  return CHANGE_PARTS.filter((part) => Math.abs(figures[part]) >= HALF_RUPEE).map((part) => ({
    part,
    amount: figures[part],
    color: partColor(part, figures[part]),
  }));
}

/** The key to the parts; "Investments fell" only when some month's investments did. */
export function changeLegend(rows: readonly ChangeFigures[]): LegendItem[] {
  const items: LegendItem[] = [
    { label: "Investments earned", color: partColors.earned },
    { label: "From income", color: partColors.fromIncome },
    { label: "Not from income", color: partColors.notFromIncome },
  ];
  if (rows.some((row) => row.earned <= -HALF_RUPEE)) items.push({ label: "Investments fell", color: lossColor });
  return items;
}
