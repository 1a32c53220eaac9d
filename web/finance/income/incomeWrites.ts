// Links between a property and its loans and rents, and the changes the
// property page makes to an income row.
import { changeRecord, type JsonObject } from "../../data";
import { storedList } from "../maths";
import type { IncomeRow } from "./incomeRecord";

const linkable = ["assets", "income"] as const;

export type LinkableTable = (typeof linkable)[number];

/** Sets (or with null clears) `property_id` in the data of a loan asset or an income row, as stored now. */
export async function linkToProperty(table: LinkableTable, id: number, propertyId: number | null): Promise<void> {
  if (!linkable.includes(table)) throw new Error(`Rows of ${String(table)} can't be linked to a property.`);
  await changeRecord(table, id, ({ data }) => {
    const { property_id: _, ...rest } = data as JsonObject;
    return { data: propertyId === null ? rest : { ...(data as JsonObject), property_id: propertyId } };
  });
}

export type IncomeChange = { end_date?: string | null; data?: JsonObject };

/** Changes an income row's end date and data, as stored now, with what the change answers (each kept when not answered). */
export async function updateIncomeRow(id: number, change: (row: IncomeRow, data: JsonObject) => IncomeChange): Promise<void> {
  await changeRecord("income", id, (stored) => {
    const answer = change(stored as IncomeRow, stored.data as JsonObject);
    return { ...(answer.end_date !== undefined ? { end_date: answer.end_date } : {}), ...(answer.data ? { data: answer.data } : {}) };
  });
}

/** The amount from a date on; a raise of the same date is replaced. */
export async function addIncomeRaise(id: number, from: string, amount: number): Promise<void> {
  await updateIncomeRow(id, (_, data) => {
    const raises = [...storedList(data.raises).filter((raise) => raise.from !== from), { from, amount }].sort((a, b) =>
      String(a.from) < String(b.from) ? -1 : String(a.from) > String(b.from) ? 1 : 0,
    );
    return { data: { ...data, raises } };
  });
}

export async function endIncome(id: number, date: string): Promise<void> {
  await updateIncomeRow(id, () => ({ end_date: date }));
}
