// A property's entries as dated amounts: one-off costs on their date, and
// recurring costs once per period with their changes and corrected months.
import { finiteOrZero, scheduleDates, sumOf } from "../maths";
import type { ExpandedItem, PropertyEntry, PropertySale } from "./propertyTypes";

export function isRecurringEntry(entry: Pick<PropertyEntry, "frequency">): boolean {
  return Boolean(entry.frequency) && entry.frequency !== "once";
}

/** The entry's amount, or that of its latest change from on or before the date. */
export function propertyEntryAmountOn(entry: PropertyEntry, date: string): number {
  let amount = finiteOrZero(entry.amount);
  let latest: string | null = null;
  for (const change of entry.data.changes) {
    if (change.from && change.from <= date && (latest === null || change.from >= latest)) {
      amount = finiteOrZero(change.amount);
      latest = change.from;
    }
  }
  return amount;
}

function lastDateOf(entry: PropertyEntry, until: string): string {
  return entry.end_date && entry.end_date < until ? entry.end_date : until;
}

const monthOf = (date: string) => date.slice(0, 7);

/** Every dated amount up to `until`, by date; a corrected month of 0 gives nothing. */
export function expandPropertyEntries(entries: PropertyEntry[], until: string): ExpandedItem[] {
  const items: ExpandedItem[] = [];
  for (const entry of entries) {
    if (!entry.date || !(finiteOrZero(entry.amount) > 0)) continue;
    const base = { kind: entry.kind, note: entry.note ?? null, entryId: entry.id };
    if (!isRecurringEntry(entry)) {
      if (entry.date <= until) items.push({ ...base, date: entry.date, amount: finiteOrZero(entry.amount) });
      continue;
    }
    for (const date of scheduleDates(entry.date, entry.frequency ?? "", lastDateOf(entry, until))) {
      const corrected = Object.hasOwn(entry.data.overrides, monthOf(date));
      const amount = corrected ? finiteOrZero(entry.data.overrides[monthOf(date)]) : propertyEntryAmountOn(entry, date);
      if (amount > 0) items.push({ ...base, date, amount, auto: true, corrected });
    }
  }
  return items.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}

/** The dates of a recurring entry whose month the user skipped. */
export function skippedEntryMonths(entry: PropertyEntry, until: string): string[] {
  if (!isRecurringEntry(entry) || !entry.date) return [];
  return scheduleDates(entry.date, entry.frequency ?? "", lastDateOf(entry, until)).filter((date) => {
    const month = monthOf(date);
    return Object.hasOwn(entry.data.overrides, month) && !(finiteOrZero(entry.data.overrides[month]) > 0);
  });
}

/** The recorded sale among the items: the last sale date, all sale prices and all selling costs. */
export function saleOf(items: ExpandedItem[]): PropertySale | null {
  const sales = items.filter((item) => item.kind === "sale");
  if (sales.length === 0) return null;
  const total = (kind: string) => sumOf(items.filter((item) => item.kind === kind), amountOf);
  return { date: sales[sales.length - 1].date, price: total("sale"), costs: total("sale_cost") };
}

/** The amount of a dated item, for summing with `sumOf`. */
export function amountOf(item: { amount: number }): number {
  return item.amount;
}
