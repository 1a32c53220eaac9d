// What the cost dialog starts with, checks, and saves.
import {
  expandPropertyEntries,
  isRunningCostKind,
  type PropertyEntry,
  type PropertyEntryInput,
  propertyCostKindLabels,
} from "../../finance";
import { parseAmount } from "../../format";

export type AmountChangeRow = { from: string; amount: string };

export type CostEntryForm = {
  id: number | null;
  kind: string;
  /** "" for a one-off. */
  frequency: string;
  date: string;
  amount: string;
  endDate: string;
  changes: AmountChangeRow[];
  note: string;
};

/** A new cost: construction while building; otherwise maintenance, monthly for a home that is let out or lived in. */
export function newCostForm(use: string, date: string): CostEntryForm {
  const building = use === "under_construction";
  const lived = !use || use === "let_out" || use === "self_occupied";
  return {
    id: null,
    kind: building ? "construction" : "maintenance",
    frequency: !building && lived ? "monthly" : "",
    date,
    amount: "",
    endDate: "",
    changes: [],
    note: "",
  };
}

export function costFormOf(entry: PropertyEntry): CostEntryForm {
  return {
    id: entry.id,
    kind: entry.kind,
    frequency: entry.frequency && entry.frequency !== "once" ? entry.frequency : "",
    date: entry.date,
    amount: String(entry.amount ?? ""),
    endDate: entry.end_date ?? "",
    changes: entry.data.changes.map((change) => ({ from: change.from ?? "", amount: String(change.amount ?? "") })),
    note: entry.note ?? "",
  };
}

export function isRecurringForm(form: Pick<CostEntryForm, "kind" | "frequency">): boolean {
  return isRunningCostKind(form.kind) && form.frequency !== "";
}

/** The entry to write; the stored data of an edited entry (its month corrections) is kept. */
export function costEntryToSave(form: CostEntryForm, assetId: number, stored: PropertyEntry | null): PropertyEntryInput {
  const recurring = isRecurringForm(form);
  const changes = form.changes
    .map((row) => ({ from: row.from, amount: parseAmount(row.amount) ?? 0 }))
    .filter((row) => row.from && row.amount > 0)
    .sort((a, b) => (a.from < b.from ? -1 : a.from > b.from ? 1 : 0));
  return {
    id: form.id,
    asset_id: assetId,
    date: form.date,
    kind: form.kind,
    amount: parseAmount(form.amount) ?? 0,
    frequency: isRunningCostKind(form.kind) && form.frequency ? form.frequency : null,
    end_date: recurring && form.endDate ? form.endDate : null,
    note: form.note.trim() || null,
    data: recurring ? { overrides: stored?.data.overrides ?? {}, ...(stored?.data ?? {}), changes } : undefined,
  };
}

/** How many dated amounts the entry gives up to the date. */
export function costEntryCount(entry: PropertyEntryInput, date: string): number {
  const asEntry: PropertyEntry = { ...entry, id: entry.id ?? 0, data: entry.data ?? { changes: [], overrides: {} } };
  return expandPropertyEntries([asEntry], date).length;
}

export function costSavedToast(form: CostEntryForm, date: string): string {
  if (form.id !== null) return "Cost updated";
  return isRecurringForm(form) && form.date < date ? "Set up: past months filled in" : "Cost added";
}

export function costKindLabel(kind: string): string {
  return propertyCostKindLabels[kind] ?? kind;
}
