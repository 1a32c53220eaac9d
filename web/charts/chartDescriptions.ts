// The short texts that tell a screen reader what each chart shows: its span
// and the figures at its end, in the words of its tooltip.
import { formatMoneyShort, formatMonth } from "../format";
import type { CashFlowMonth } from "./CashFlowBars";
import type { GrowthYearRow } from "./GrowthByYearBars";
import type { LoanYearRow } from "./LoanYearBars";
import type { SavedEarnedRow } from "./SavedVsEarnedBars";

type Dated = { date: string };

/** "Apr 2021 to Mar 2026. Wealth ₹45.6 L; money put in ₹30.0 L." — `figures` of the last point. */
export function datedDescription<T extends Dated>(points: readonly T[], figures: (last: T) => [string, number][]): string {
  if (points.length === 0) return "No figures yet.";
  const last = points[points.length - 1];
  return `${formatMonth(points[0].date)} to ${formatMonth(last.date)}. ${figureList(figures(last))}.`;
}

/** "FY 2021-22 to FY 2025-26. In FY 2025-26: new money ₹2.4 L; growth ₹3.1 L." */
export function yearlyDescription<T extends { label: string }>(rows: readonly T[], figures: (last: T) => [string, number][]): string {
  if (rows.length === 0) return "No figures yet.";
  const last = rows[rows.length - 1];
  return `${rows[0].label} to ${last.label}. In ${last.label}: ${figureList(figures(last))}.`;
}

function figureList(figures: [string, number][]): string {
  return figures.map(([label, value]) => `${label} ${formatMoneyShort(value)}`).join("; ");
}

export const growthYearFigures = (row: GrowthYearRow): [string, number][] => [
  ["new money", row.netIn],
  ["growth", row.growth],
  ["at the end", row.end],
];

export const savedEarnedFigures = (row: SavedEarnedRow): [string, number][] => [
  ["saved", row.saved],
  ["earned", row.growth],
  ["net worth at the end", row.nwEnd],
];

export const loanYearFigures = (row: LoanYearRow): [string, number][] => [
  ["interest", row.interest],
  ["principal", row.principal],
  ["prepaid", row.prepaid],
  ["owed at the end", row.balance],
];

/** "Jan 2026 to Dec 2026. Money in ₹18.0 L; money out ₹9.6 L." */
export function cashFlowDescription(months: readonly CashFlowMonth[]): string {
  if (months.length === 0) return "No figures yet.";
  const sum = (pick: (month: CashFlowMonth) => number) => months.reduce((total, month) => total + pick(month), 0);
  const span = `${formatMonth(months[0].key)} to ${formatMonth(months[months.length - 1].key)}`;
  return `${span}. ${figureList([
    ["money in", sum((month) => month.income + month.otherIn)],
    ["money out", sum((month) => month.dues + month.sips)],
  ])}.`;
}
