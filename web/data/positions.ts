import { dbBatch } from "./sql";

/**
 * Removes one member's holding: their transactions and SIP plans in the
 * instrument, and the instrument itself once nobody uses it.
 *
 * "Nobody" includes SIP plans: another member's plan may not have produced
 * a transaction yet, and deleting the instrument would cascade that plan away.
 */
export async function deletePosition(instrumentId: number, memberId: number): Promise<void> {
  await dbBatch([
    { sql: "DELETE FROM transactions WHERE instrument_id=? AND member_id=?", params: [instrumentId, memberId] },
    { sql: "DELETE FROM sips WHERE instrument_id=? AND member_id=?", params: [instrumentId, memberId] },
    {
      sql:
        "DELETE FROM instruments WHERE id=? AND NOT EXISTS (SELECT 1 FROM transactions WHERE instrument_id=?)" +
        " AND NOT EXISTS (SELECT 1 FROM sips WHERE instrument_id=?)",
      params: [instrumentId, instrumentId, instrumentId],
    },
  ]);
}
