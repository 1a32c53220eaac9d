// The one way a dialog's edit reaches a stored row: read the row as stored
// at Save, lay on it only what the user changed, and write that in one
// statement that applies only while the row is still as read. A row that is
// gone, or that another window changed where the user did too, is not
// written, and the save says so instead of reporting success.
import { type JsonObject, parseJsonObject } from "./json";
import { CHANGED_ELSEWHERE, mergeEdit } from "./mergeEdit";
import { dbExecute, dbFirst, type ExecResult, type SqlValue } from "./sql";

export type EditedTable = "assets" | "members" | "income" | "transactions" | "property_entries";

/** Columns that hold JSON object text: an edit changes them key by key. */
const jsonColumns: Record<EditedTable, readonly string[]> = {
  assets: ["data"],
  members: [],
  income: ["data"],
  transactions: [],
  property_entries: ["data"],
};

const stamp: Partial<Record<EditedTable, string>> = { assets: ", updated_at = datetime('now')" };

/** A row as read: its JSON columns as their text, or as the objects parsed from it. */
export type StoredRow = { id: number } & Record<string, unknown>;

/** The row's fields as an edit compares them: its JSON columns as objects. */
function fieldsOf(table: EditedTable, row: Record<string, unknown>): JsonObject {
  const fields: JsonObject = { ...row };
  for (const column of jsonColumns[table]) {
    const value = fields[column];
    if (typeof value === "string" || value === null) fields[column] = parseJsonObject(value);
  }
  return fields;
}

async function readRow(table: EditedTable, id: number): Promise<StoredRow> {
  const row = await dbFirst<StoredRow>(`SELECT * FROM ${table} WHERE id = ?`, [id]);
  if (!row) throw new Error(CHANGED_ELSEWHERE);
  return row;
}

/** Throws CHANGED_ELSEWHERE unless the statement changed exactly one row. */
export function expectOneRow(result: ExecResult): void {
  if (result.changes !== 1) throw new Error(CHANGED_ELSEWHERE);
}

async function writeFields(table: EditedTable, stored: StoredRow, merged: JsonObject, fields: string[], guard?: EditChecks["guard"]): Promise<void> {
  if (fields.length === 0) return;
  const written = (column: string): SqlValue => {
    const value = merged[column];
    if (value === undefined) return null;
    return jsonColumns[table].includes(column) ? JSON.stringify(value) : (value as SqlValue);
  };
  const sets = fields.map((column) => `${column} = ?`).join(", ");
  const unchanged = fields.map((column) => ` AND ${column} IS ?`).join("");
  expectOneRow(
    await dbExecute(`UPDATE ${table} SET ${sets}${stamp[table] ?? ""} WHERE id = ?${unchanged}${guard ? ` AND ${guard.sql}` : ""}`, [
      ...fields.map(written),
      stored.id,
      ...fields.map((column) => stored[column] as SqlValue),
      ...(guard?.params ?? []),
    ]),
  );
}

/**
 * A rule the edited row must keep, asked of the row as it would be written
 * (the edit laid onto the row as stored): the sentence that refuses it, or
 * null. It is asked at Save, so a change saved meanwhile elsewhere counts.
 */
export type StoredRule = (merged: JsonObject) => string | null;

/** What else an edit's write must hold to apply: a rule on the row, a condition on other rows in the same statement. */
export type EditChecks = {
  rule?: StoredRule;
  /** A condition for the UPDATE's WHERE; when it fails nothing is written and the save rejects with CHANGED_ELSEWHERE. */
  guard?: { sql: string; params: SqlValue[] };
};

/**
 * Saves a dialog's edit of row `opened.id`. `opened` is the row as the dialog
 * read it; `before` and `after` are the fields (JSON columns as objects) the
 * dialog's save would write untouched and writes now. Only their difference
 * is written, onto the row as stored; nothing at all when they agree. Where
 * `checks.rule` refuses the row so written, nothing is written and the save
 * rejects with its sentence.
 */
export async function editRecord(table: EditedTable, opened: StoredRow, before: JsonObject, after: JsonObject, checks: EditChecks = {}): Promise<void> {
  const stored = await readRow(table, opened.id);
  const { merged, fields } = mergeEdit(fieldsOf(table, stored), fieldsOf(table, opened), before, after);
  const refusal = fields.length > 0 ? checks.rule?.(merged) : null;
  if (refusal) throw new Error(refusal);
  await writeFields(table, stored, merged, fields, checks.guard);
}

/**
 * Saves a change worked out on the row as the dialog read it (`opened`):
 * what `change` makes differ there is laid onto the row as stored now, as
 * `editRecord` does. `change` gives the fields it sets; the others stay.
 */
export function editRecordAs(table: EditedTable, opened: StoredRow, change: (opened: JsonObject) => JsonObject, checks: EditChecks = {}): Promise<void> {
  const before = fieldsOf(table, opened);
  return editRecord(table, opened, before, { ...before, ...change(structuredClone(before)) }, checks);
}

/**
 * Applies `change` to the row as stored now (JSON columns as objects) and
 * writes what it changed, for a save that is a change of the stored record
 * rather than a form's values: a correction, a payout, a redemption.
 * `change` gives the fields it sets; the others stay.
 */
export async function changeRecord(table: EditedTable, id: number, change: (stored: JsonObject) => JsonObject): Promise<void> {
  const stored = await readRow(table, id);
  const fields = fieldsOf(table, stored);
  const after = { ...fields, ...change(structuredClone(fields)) };
  const { merged, fields: changed } = mergeEdit(fields, fields, fields, after);
  await writeFields(table, stored, merged, changed);
}

/** Deletes the row, refusing with CHANGED_ELSEWHERE when it was already gone. */
export async function deleteRecord(table: EditedTable, id: number): Promise<void> {
  expectOneRow(await dbExecute(`DELETE FROM ${table} WHERE id = ?`, [id]));
}
