// One member's holding as the ledger has it, settled against every figure
// its statements gave.
import { type ExecResult, dbBatch, dbQuery } from "../../data";
import type { StatedFigure } from "./casGroupRows";
import type { LedgerRow } from "./knownRows";
import { settleStatedHoldings } from "./statedHoldings";
import { type Holding, statedRowWrites, type Write } from "./statedRowWrites";

export const holdingRows = (instrumentId: number, memberId: number) =>
  dbQuery<LedgerRow>(
    "SELECT id, date, type, units, price, amount_minor, note, source, source_ref, folio, statement_units FROM transactions WHERE instrument_id = ? AND member_id = ?",
    [instrumentId, memberId],
  );

/** The rows a batch's inserts added. */
export const insertedBy = (writes: readonly Write[], results: readonly ExecResult[]) =>
  results.reduce((sum, result, i) => sum + (writes[i].inserts ? result.changes : 0), 0);

/**
 * Settles the holding again after other writes changed it (a statement's
 * purchases replacing expected SIP instalments, a statement that no longer
 * lists it); writes nothing when every figure holds. Answers the rows added.
 */
export async function resettleHolding(holding: Holding, statementDates: readonly string[]): Promise<number> {
  const rows = await holdingRows(holding.instrumentId, holding.memberId);
  const settled = settleStatedHoldings<StatedFigure>({ rows, added: [], stated: [], statementDates });
  const writes = await statedRowWrites(holding, settled);
  if (!writes.length) return 0;
  return insertedBy(writes, await dbBatch(writes.map((write) => write.stmt)));
}
