// Members' holdings as the ledger has them, and a holding settled again
// against every figure its statements gave.
import { type ExecResult, dbQuery } from "../../data";
import type { StatedFigure } from "./casGroupRows";
import type { LedgerRow } from "./knownRows";
import { settleStatedHoldings } from "./statedHoldings";
import { type Holding, statedRowWrites, type Write } from "./statedRowWrites";

const BATCH_OF_IDS = 500;

/** The member's rows of each instrument, every instrument present (an empty list for one with none). */
export async function holdingsRows(memberId: number, instrumentIds: readonly number[]): Promise<Map<number, LedgerRow[]>> {
  const byInstrument = new Map<number, LedgerRow[]>(instrumentIds.map((id) => [id, []]));
  const ids = [...byInstrument.keys()];
  const chunks = Array.from({ length: Math.ceil(ids.length / BATCH_OF_IDS) }, (_, i) => ids.slice(i * BATCH_OF_IDS, (i + 1) * BATCH_OF_IDS));
  const read = await Promise.all(
    chunks.map((chunk) =>
      dbQuery<LedgerRow & { instrument_id: number }>(
        "SELECT id, instrument_id, date, type, units, price, amount_minor, note, source, source_ref, folio, statement_units, acquired FROM transactions " +
          `WHERE member_id = ? AND instrument_id IN (${chunk.map(() => "?").join(",")}) ORDER BY id`,
        [memberId, ...chunk],
      ),
    ),
  );
  for (const { instrument_id, ...row } of read.flat()) byInstrument.get(instrument_id)!.push(row);
  return byInstrument;
}

/** The rows a batch's inserts added. */
export const insertedBy = (writes: readonly Write[], results: readonly ExecResult[]) =>
  results.reduce((sum, result, i) => sum + (writes[i].inserts ? result.changes : 0), 0);

/**
 * The writes that settle the holding's stated rows again after the rows
 * around them changed (a statement that no longer lists it); none when
 * every figure holds.
 */
export async function resettleWrites(holding: Holding, rows: readonly LedgerRow[], statementDates: readonly string[]): Promise<Write[]> {
  const settled = settleStatedHoldings<StatedFigure>({ rows, added: [], stated: [], statementDates });
  return (await statedRowWrites(holding, settled)).writes;
}
