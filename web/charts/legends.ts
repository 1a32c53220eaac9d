export type LegendItem = { label: string; color: string; line?: boolean; dashed?: boolean };

export const growthByYearLegend: LegendItem[] = [
  { label: "New money", color: "var(--s5)" },
  { label: "Growth", color: "var(--primary)" },
  { label: "Loss", color: "var(--loss)" },
];

export const netWorthChartLegend: LegendItem[] = [
  { label: "Net worth", color: "var(--primary)", line: true },
  { label: "Your own money in", color: "var(--contrib)", line: true, dashed: true },
];

export const savedEarnedLegend: LegendItem[] = [
  { label: "Saved", color: "var(--s5)" },
  { label: "Earned", color: "var(--primary)" },
  { label: "Borrowed more than saved", color: "var(--contrib)", dashed: true },
  { label: "Loss", color: "var(--loss)" },
];

export const loanBalanceLegend: LegendItem[] = [
  { label: "Your loan", color: "var(--primary)", line: true },
  { label: "As first agreed", color: "var(--contrib)", line: true, dashed: true },
];

export const loanYearLegend: LegendItem[] = [
  { label: "Interest", color: "var(--s6)" },
  { label: "Principal in EMIs", color: "var(--s3)" },
  { label: "Prepaid", color: "var(--s0)" },
];

export type CashFlowFields = { income: number; otherIn: number; dues: number; sips: number };

const cashFlowEntries: Array<LegendItem & { field: keyof CashFlowFields }> = [
  { field: "income", label: "Income", color: "var(--primary)" },
  { field: "otherIn", label: "Maturities & interest", color: "var(--cat-cash)" },
  { field: "dues", label: "EMIs & premiums", color: "var(--cat-fixed)" },
  { field: "sips", label: "SIPs", color: "var(--cat-equity)" },
];

/** The cash-flow keys of the fields that are above 0 in some month. */
export function cashFlowLegendFor(months: readonly CashFlowFields[]): LegendItem[] {
  return cashFlowEntries
    .filter(({ field }) => months.some((month) => month[field] > 0))
    .map(({ label, color }) => ({ label, color }));
}
