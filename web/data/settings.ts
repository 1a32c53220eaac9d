// The ledger's `settings` table: text keys, text values. A NULL value reads
// back as unset everywhere, so writing null is how a setting is cleared.
import { dbFirst, dbExecute, dbQuery, type SqlValue, type Stmt } from "./sql";

export async function getSetting(key: string): Promise<string | null> {
  const row = await dbFirst<{ value: string | null }>("SELECT value FROM settings WHERE key = ?", [key]);
  return row?.value ?? null;
}

/** The setting's upsert as a statement, for writes that must share a batch with others. */
export function settingStatement(key: string, value: SqlValue): Stmt {
  return {
    sql: "INSERT INTO settings(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    params: [key, value],
  };
}

export async function setSetting(key: string, value: string | null): Promise<void> {
  const { sql, params } = settingStatement(key, value);
  await dbExecute(sql, params);
}

export async function allSettings(): Promise<Record<string, string>> {
  const rows = await dbQuery<{ key: string; value: string | null }>("SELECT key, value FROM settings");
  const settings: Record<string, string> = {};
  for (const { key, value } of rows) {
    if (value !== null) settings[key] = value;
  }
  return settings;
}
