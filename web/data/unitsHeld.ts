// A member's rows of one instrument as a write that weighs units held reads
// them, with a mark of the rows as read: a write made on that reading is
// guarded by `holdingAsRead`, so it applies only while no row of the holding
// was added, changed or deleted since.
import { dbFirst, type SqlValue } from "./sql";

export type HeldRow = { id: number; date: string; units: number };

export type HoldingReading = {
  /** Whether the instrument and the member are stored: a holding another window deleted may have neither. */
  present: boolean;
  rows: HeldRow[];
  /** What the rows were when read; null for none. */
  mark: string | null;
};

const markOf = "(SELECT group_concat(id || '|' || date || '|' || units, ',') FROM (SELECT id, date, units FROM transactions WHERE instrument_id = ? AND member_id = ? ORDER BY id))";

/** The holding's rows, by id, read in one statement with their mark and whether its instrument and member are stored. */
export async function readHolding(instrumentId: number, memberId: number): Promise<HoldingReading> {
  const row = await dbFirst<{ present: number; mark: string | null; rows: string }>(
    "SELECT EXISTS (SELECT 1 FROM instruments WHERE id = ?) AND EXISTS (SELECT 1 FROM members WHERE id = ?) AS present, " +
      `${markOf} AS mark, (SELECT json_group_array(json_object('id', id, 'date', date, 'units', units)) FROM (SELECT id, date, units FROM transactions WHERE instrument_id = ? AND member_id = ? ORDER BY id)) AS rows`,
    [instrumentId, memberId, instrumentId, memberId, instrumentId, memberId],
  );
  return { present: row?.present === 1, rows: JSON.parse(row?.rows ?? "[]") as HeldRow[], mark: row?.mark ?? null };
}

/** A condition for a write's WHERE: the holding's rows are still as `reading` found them. */
export function holdingAsRead(instrumentId: number, memberId: number, reading: HoldingReading): { sql: string; params: SqlValue[] } {
  return { sql: `${markOf} IS ?`, params: [instrumentId, memberId, reading.mark] };
}
