import { dbFirst } from "./sql";

/**
 * The units a member held of an instrument at the end of `date`: every row
 * on or before it, except `exceptId` (the row being edited). 0 when none.
 */
export async function unitsHeldOn(instrumentId: number, memberId: number, date: string, exceptId: number | null = null): Promise<number> {
  const row = await dbFirst<{ held: number | null }>(
    "SELECT SUM(units) AS held FROM transactions WHERE instrument_id=? AND member_id=? AND date <= ? AND id IS NOT ?",
    [instrumentId, memberId, date, exceptId],
  );
  return row?.held ?? 0;
}
