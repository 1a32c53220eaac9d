// Links between a property and its loans and rents, and the changes the
// property page makes to an income row.
import { dbExecute, dbFirst, isJsonObject, parseJsonObject, type JsonObject } from "../../data";
import { storedList } from "../maths";
import type { IncomeRow } from "./incomeRecord";

// Table names never come from input: each linkable table has its own fixed statements.
const linkStatements = {
  assets: { read: "SELECT data FROM assets WHERE id = ?", write: "UPDATE assets SET data = ? WHERE id = ?" },
  income: { read: "SELECT data FROM income WHERE id = ?", write: "UPDATE income SET data = ? WHERE id = ?" },
} as const;

export type LinkableTable = keyof typeof linkStatements;

/** Sets (or with null clears) `property_id` in the data of a loan asset or an income row. */
export async function linkToProperty(table: LinkableTable, id: number, propertyId: number | null): Promise<void> {
  if (!Object.hasOwn(linkStatements, table)) throw new Error(`Rows of ${String(table)} can't be linked to a property.`);
  const { read, write } = linkStatements[table];
  const row = await dbFirst<{ data: string | null }>(read, [id]);
  if (!row) return;
  const data = parseJsonObject(row.data);
  if (propertyId === null) delete data.property_id;
  else data.property_id = propertyId;
  await dbExecute(write, [JSON.stringify(data), id]);
}

export type IncomeChange = { end_date?: string | null; data?: JsonObject };

/** Rewrites an income row's end date and data with what the change answers (each kept when not answered). */
export async function updateIncomeRow(id: number, change: (row: IncomeRow, data: JsonObject) => IncomeChange): Promise<void> {
  const row = await dbFirst<IncomeRow>("SELECT * FROM income WHERE id = ?", [id]);
  if (!row) return;
  const data = isJsonObject(row.data) ? row.data : parseJsonObject(row.data);
  const answer = change(row, data);
  await dbExecute("UPDATE income SET end_date = ?, data = ? WHERE id = ?", [
    answer.end_date !== undefined ? answer.end_date : row.end_date,
    JSON.stringify(answer.data ?? data),
    id,
  ]);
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
