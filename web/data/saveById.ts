import { dbExecute, type SqlValue } from "./sql";

type Write = { sql: string; params: SqlValue[] };

/**
 * The save rule shared by the repositories: a record with a truthy id
 * updates that row and gives the id back; any other record inserts a row and
 * gives its new row id.
 */
export async function saveById(id: number | null | undefined, update: Write, insert: Write): Promise<number> {
  if (id) {
    await dbExecute(update.sql, update.params);
    return id;
  }
  return (await dbExecute(insert.sql, insert.params)).last_insert_id;
}
