// Writing a holding's settled stated rows. Units a statement adds are an
// opening at the statement's cost of a unit, as the statement's own row
// always was; units it takes away (a holding that fell, or one no longer
// listed) are a sale at the price on that day, so the gain of the units that
// left is counted. The note is the statement's description in both cases:
// the holding's page shows it with the row, and the next import finds the
// row again by it.
import { dbFirst, type Stmt } from "../../data";
import { rupeesToPaise } from "../../format";
import { casSourceRef, HOLDING_DESCRIPTION, OPENING_DESCRIPTION } from "../reading";
import type { StatedFigure } from "./casGroupRows";
import { type SettledRow, UNIT_TOLERANCE } from "./statedHoldings";

const INSERT_STATED =
  "INSERT OR IGNORE INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref, statement_units)\n" +
  "VALUES (?,?,?,?,?,?,?,?,?, 'cas', ?, ?)";
const UPDATE_STATED = "UPDATE transactions SET type = ?, units = ?, price = ?, amount_minor = ?, statement_units = ? WHERE id = ?";
const UPDATE_FIGURE = "UPDATE transactions SET statement_units = ? WHERE id = ?";

export type Holding = { instrumentId: number; memberId: number; isin: string };

/** A statement of an import's batch; the rows its inserts change are the import's new rows. */
export type Write = { stmt: Stmt; inserts: boolean };

/** The latest price on or before the day, the statements' own included. */
const priceOn = async (instrumentId: number, date: string) =>
  (await dbFirst<{ close: number }>("SELECT close FROM prices WHERE instrument_id = ? AND date <= ? ORDER BY date DESC LIMIT 1", [instrumentId, date]))
    ?.close ?? null;

async function priceOf(holding: Holding, settled: SettledRow<StatedFigure>, type: string): Promise<number | null> {
  const { figure, row } = settled;
  if (figure) return type === "sell" ? (figure.nav ?? figure.perUnit) : (figure.heldAt ?? figure.perUnit);
  if (row && row.type === type && row.price != null) return row.price;
  return (await priceOn(holding.instrumentId, settled.date)) ?? row?.price ?? null;
}

/** A stated row the batch changes or adds, as it leaves it: `id` is the ledger's row, null for a new one. */
export type StatedRowAfter = { id: number | null; date: string; folio: string | null; type: string; units: number; price: number | null; amountMinor: number };

export type StatedRowWrites = { writes: Write[]; after: StatedRowAfter[] };

/** The writes of the settled rows, and the rows they leave; a row of the statement being imported is written with its figure. */
export async function statedRowWrites(holding: Holding, settled: readonly SettledRow<StatedFigure>[]): Promise<StatedRowWrites> {
  const writes: Write[] = [];
  const after: StatedRowAfter[] = [];
  for (const entry of settled) {
    const { row, units, stated } = entry;
    if (row && Math.abs(units - row.units) <= UNIT_TOLERANCE) {
      writes.push({ stmt: { sql: UPDATE_FIGURE, params: [stated, row.id] }, inserts: false });
      continue;
    }
    const type = units < -UNIT_TOLERANCE ? "sell" : "opening";
    const price = await priceOf(holding, entry, type);
    const perUnit = entry.figure && type === "opening" ? entry.figure.perUnit : price;
    const amountMinor = perUnit == null ? 0 : rupeesToPaise(units * perUnit);
    after.push({ id: row?.id ?? null, date: entry.date, folio: entry.folio, type, units, price, amountMinor });
    if (row) {
      writes.push({ stmt: { sql: UPDATE_STATED, params: [type, units, price, amountMinor, stated, row.id] }, inserts: false });
      continue;
    }
    const description = entry.kind === "opening" ? OPENING_DESCRIPTION : HOLDING_DESCRIPTION;
    // A date the holding is not listed on has no row of the statement to name it.
    const ref =
      entry.figure?.ref ??
      casSourceRef({ isin: holding.isin, folio: null }, { date: entry.date, description, type: "opening", amount: 0, units: 0, price: null, balance: null }, 0);
    const params = [holding.instrumentId, holding.memberId, entry.folio, entry.date, type, units, price, amountMinor, description, ref, stated];
    // A figure the ledger already agrees with is kept as a row of no units:
    // a fact of the statement, not a transaction it brought.
    writes.push({ stmt: { sql: INSERT_STATED, params }, inserts: Math.abs(units) > UNIT_TOLERANCE });
  }
  return { writes, after };
}
