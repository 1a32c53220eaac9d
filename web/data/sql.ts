// SQL text with positional parameters, run by the native side on the open
// ledger. Values always travel as parameters: nothing a user typed is ever
// spliced into the SQL text.
import { invoke } from "./ipc";

/** A value that binds to one "?" (arrays and objects bind as their JSON text). */
export type SqlValue = string | number | boolean | null | SqlValue[] | { [key: string]: SqlValue };
export type Row = Record<string, unknown>;
export type Stmt = { sql: string; params?: SqlValue[] };
export type ExecResult = { changes: number; last_insert_id: number };

export function dbQuery<T = Row>(sql: string, params: SqlValue[] = []): Promise<T[]> {
  return invoke<T[]>("db_query", { sql, params });
}

export async function dbFirst<T = Row>(sql: string, params: SqlValue[] = []): Promise<T | null> {
  const rows = await dbQuery<T>(sql, params);
  return rows.length > 0 ? rows[0] : null;
}

export function dbExecute(sql: string, params: SqlValue[] = []): Promise<ExecResult> {
  return invoke<ExecResult>("db_execute", { sql, params });
}

/** All statements in one transaction: either every one applies or none does. */
export function dbBatch(statements: Stmt[]): Promise<ExecResult[]> {
  return invoke<ExecResult[]>("db_batch", {
    statements: statements.map(({ sql, params }) => ({ sql, params: params ?? [] })),
  });
}
