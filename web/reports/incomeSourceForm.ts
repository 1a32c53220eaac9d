// What the income dialog starts with, checks and saves.
import type { IncomeRecord } from "../finance";
import type { IncomeInput, JsonObject } from "../data";
import { parseAmount } from "../format";

export type RaiseRow = { from: string; amount: string };

export type IncomeFormValues = {
  kind: string;
  /** "" for "Joint (whole family)". */
  memberId: string;
  name: string;
  amount: string;
  frequency: string;
  start: string;
  end: string;
  propertyId: string;
  raises: RaiseRow[];
};

/** A new source: a monthly salary from the first of this month, for `memberId`. */
export function newIncomeValues(memberId: number | null, today: string): IncomeFormValues {
  return {
    kind: "salary",
    memberId: memberId === null ? "" : String(memberId),
    name: "",
    amount: "",
    frequency: "monthly",
    start: `${today.slice(0, 7)}-01`,
    end: "",
    propertyId: "",
    raises: [],
  };
}

export function incomeValuesOf(record: IncomeRecord): IncomeFormValues {
  const property = record.meta.property_id;
  return {
    kind: record.kind,
    memberId: record.memberId === null ? "" : String(record.memberId),
    name: record.name,
    amount: String(record.amount),
    frequency: record.frequency,
    start: record.start,
    end: record.end ?? "",
    propertyId: property == null ? "" : String(property),
    raises: record.raises.map((raise) => ({ from: raise.from, amount: String(raise.amount) })),
  };
}

/** The row to save, or the first thing wrong with the values. */
export function incomeToSave(values: IncomeFormValues, id: number | null, data: JsonObject): { input: IncomeInput } | { error: string } {
  const name = values.name.trim();
  if (!name) return { error: "Give it a name, like “Salary – Infosys”." };
  const amount = parseAmount(values.amount);
  if (amount === null || amount <= 0) return { error: "Enter the take-home amount." };
  const once = values.frequency === "once";
  if (!values.start) return { error: once ? "Enter the date it was received." : "Enter when it started." };
  const kept = { ...data };
  delete kept.property_id;
  const raises = once
    ? []
    : values.raises
        .flatMap((raise) => {
          const raised = parseAmount(raise.amount);
          return raise.from && raised !== null ? [{ from: raise.from, amount: raised }] : [];
        })
        .sort((x, y) => x.from.localeCompare(y.from));
  return {
    input: {
      id,
      member_id: values.memberId === "" ? null : Number(values.memberId),
      kind: values.kind,
      name,
      amount,
      frequency: values.frequency,
      start: values.start,
      end_date: once || !values.end ? null : values.end,
      data: { ...kept, ...(values.kind === "rent" && values.propertyId ? { property_id: Number(values.propertyId) } : {}), raises },
    },
  };
}
