import type { SqlValue, Stmt } from "../shell/data";

/** The data layer's setting upsert as a statement, for writes that must share a batch with others. */
export function settingStatement(key: string, value: SqlValue): Stmt {
  return {
    sql: "INSERT INTO settings(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    params: [key, value],
  };
}
