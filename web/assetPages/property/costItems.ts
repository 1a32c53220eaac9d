// The rows of a property's costs table and its totals: entries expanded up
// to a date, skipped months as empty rows, and one loan-interest row a year.
import {
  expandPropertyEntries,
  fyOf,
  isCapitalCostKind,
  isExitKind,
  isRecurringEntry,
  loanPaymentsWithin,
  loanStartDate,
  propertyCostKindLabels,
  type PropertyInput,
  skippedEntryMonths,
} from "../../finance";

export type CostItem = {
  key: string;
  date: string;
  kind: string;
  label: string;
  /** Whole-property rupees; 0 for a skipped month. */
  amount: number;
  note: string | null;
  /** null for the loan interest, which belongs to no entry. */
  entryId: number | null;
  auto: boolean;
  corrected: boolean;
  skipped: boolean;
  interest: boolean;
  fy: number;
};

export const loanInterestLabel = "Home-loan interest";

const costLabel = (kind: string) => propertyCostKindLabels[kind] ?? kind;

/** Newest first; on one date the loan interest comes last. */
export function propertyCostItems(input: PropertyInput, date: string): CostItem[] {
  const costs = input.entries.filter((entry) => !isExitKind(entry.kind));
  const items: CostItem[] = expandPropertyEntries(costs, date).map((item, i) => ({
    key: `e${item.entryId}-${item.date}-${i}`,
    date: item.date,
    kind: item.kind,
    label: costLabel(item.kind),
    amount: item.amount,
    note: item.note,
    entryId: item.entryId,
    auto: Boolean(item.auto),
    corrected: Boolean(item.corrected),
    skipped: false,
    interest: false,
    fy: fyOf(item.date),
  }));
  for (const entry of costs.filter(isRecurringEntry)) {
    for (const skipped of skippedEntryMonths(entry, date)) {
      items.push({
        key: `s${entry.id}-${skipped}`,
        date: skipped,
        kind: entry.kind,
        label: costLabel(entry.kind),
        amount: 0,
        note: entry.note ?? null,
        entryId: entry.id,
        auto: true,
        corrected: false,
        skipped: true,
        interest: false,
        fy: fyOf(skipped),
      });
    }
  }
  const interestByFy = new Map<number, { date: string; amount: number }>();
  for (const loan of input.loans) {
    for (const row of loanPaymentsWithin(loan, loanStartDate(loan), date)) {
      const fy = fyOf(row.date);
      const year = interestByFy.get(fy) ?? { date: row.date, amount: 0 };
      year.amount += row.interest;
      if (row.date > year.date) year.date = row.date;
      interestByFy.set(fy, year);
    }
  }
  for (const [fy, year] of interestByFy) {
    if (!(year.amount > 0)) continue;
    items.push({
      key: `i${fy}`,
      date: year.date,
      kind: "loan_interest",
      label: loanInterestLabel,
      amount: year.amount,
      note: null,
      entryId: null,
      auto: false,
      corrected: false,
      skipped: false,
      interest: true,
      fy,
    });
  }
  return items.sort((a, b) => (a.date !== b.date ? (a.date < b.date ? 1 : -1) : Number(a.interest) - Number(b.interest)));
}

export type CostTotals = { capital: number; interest: number; maintenance: number; otherUpkeep: number; total: number };

/** The family's part of each cost, but the loan interest in full: the loans are the family's own. */
export function costTotals(items: readonly CostItem[], share: number): CostTotals {
  const totals = { capital: 0, interest: 0, maintenance: 0, otherUpkeep: 0, total: 0 };
  for (const item of items) {
    if (item.interest) totals.interest += item.amount;
    else if (isCapitalCostKind(item.kind)) totals.capital += item.amount * share;
    else if (item.kind === "maintenance") totals.maintenance += item.amount * share;
    else totals.otherUpkeep += item.amount * share;
  }
  totals.total = totals.capital + totals.interest + totals.maintenance + totals.otherUpkeep;
  return totals;
}

/** One financial year's rows and its total, newest year first. */
export type CostYear = { fy: number; items: CostItem[]; total: number };

export function costYears(items: readonly CostItem[], share: number): CostYear[] {
  const years = new Map<number, CostItem[]>();
  for (const item of items) years.set(item.fy, [...(years.get(item.fy) ?? []), item]);
  return [...years.entries()].sort(([a], [b]) => b - a).map(([fy, rows]) => ({ fy, items: rows, total: costTotals(rows, share).total }));
}
