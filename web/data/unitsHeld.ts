// A member's rows of one instrument as a write that weighs units held reads
// them, with a mark of the rows as read: a write made on that reading is
// guarded by `holdingAsRead`, so it applies only while no row of the holding
// was added, changed or deleted since.
import { dbFirst, type SqlValue } from "./sql";

export type HeldRow = { id: number; date: string; units: number };

export type HoldingReading = {
  rows: HeldRow[];
  /** What the rows were when read; null for none. */
  mark: string | null;
};

const markOf = "(SELECT group_concat(id || '|' || date || '|' || units, ',') FROM (SELECT id, date, units FROM transactions WHERE instrument_id = ? AND member_id = ? ORDER BY id))";

/** The holding's rows, by id, read in one statement with their mark. */
export async function readHolding(instrumentId: number, memberId: number): Promise<HoldingReading> {
  const row = await dbFirst<{ mark: string | null; rows: string }>(
    `SELECT ${markOf} AS mark, (SELECT json_group_array(json_object('id', id, 'date', date, 'units', units)) FROM (SELECT id, date, units FROM transactions WHERE instrument_id = ? AND member_id = ? ORDER BY id)) AS rows`,
    [instrumentId, memberId, instrumentId, memberId],
  );
  return { rows: JSON.parse(row?.rows ?? "[]") as HeldRow[], mark: row?.mark ?? null };
}

/** A condition for a write's WHERE: the holding's rows are still as `reading` found them. */
export function holdingAsRead(instrumentId: number, memberId: number, reading: HoldingReading): { sql: string; params: SqlValue[] } {
  return { sql: `${markOf} IS ?`, params: [instrumentId, memberId, reading.mark] };
}
