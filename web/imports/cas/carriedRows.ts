// Units that pass on at a death (a transmission) or into the surviving
// scheme of a merger are neither sold nor bought: the receiving holding
// takes the cost and purchase dates of the lots that left. Those lots are
// the ledger's: the old scheme's for a merger, the previous holder's for a
// transmission. Where the ledger holds none, the cost the statement prints
// for the new holding is used; without either, the cost is not known.
import { dbFirst, dbQuery, type SqlValue, type Stmt } from "../../data";
import { fifoLots, lotInputFromRow, type OpenLot, type TransactionRow } from "../../finance";
import { rupeesToPaise } from "../../format";
import type { CasTransaction } from "../reading";
import type { StatementTransaction } from "./casGroupRows";
import type { Holding, Write } from "./statedRowWrites";

/** A statement row with the cost it carries in, and its printed amount, which its reference is made of. */
export type CarriedTransaction = StatementTransaction & { acquired?: string | null; printedAmount?: number };

const INSERT_CARRIED =
  "INSERT OR IGNORE INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref, acquired)\n" +
  "VALUES (?,?,?,?,?,?,?,?,?, 'cas', ?, ?)";
const SET_AMOUNT = "UPDATE transactions SET amount_minor = ? WHERE id = ?";

// Registrars print units to three decimals.
const UNIT_MATCH = 0.001;
// The days a transmission's two sides may lie apart: each holder's
// registrar dates its own side.
const TRANSMISSION_DAYS = 180;

export const isCarriedIn = (row: Pick<CasTransaction, "type">) => row.type === "transmission_in" || row.type === "merger_in";
const isCarriedOut = (type: string) => type === "transmission_out" || type === "merger_out";

type CarriedRow = Pick<StatementTransaction, "scheme" | "row">;

type SourceRow = { id: number; instrument_id: number; member_id: number; units: number };

/** The row on the other side: the old scheme's merger row of that day, else the other holder's transmission of these units. */
async function sourceRow(txn: CarriedRow, holding: Holding): Promise<SourceRow | null> {
  const { row, scheme } = txn;
  if (row.type === "merger_in") {
    return (
      (await dbFirst<SourceRow>(
        "SELECT id, instrument_id, member_id, units FROM transactions WHERE member_id = ? AND type = 'merger_out' AND date = ? AND instrument_id != ? " +
          "ORDER BY (folio IS ?) DESC, id LIMIT 1",
        [holding.memberId, row.date, holding.instrumentId, scheme.folio],
      )) ?? null
    );
  }
  return (
    (await dbFirst<SourceRow>(
      "SELECT id, instrument_id, member_id, units FROM transactions WHERE instrument_id = ? AND member_id != ? AND type = 'transmission_out' " +
        "AND abs(units + ?) < ? AND abs(julianday(date) - julianday(?)) <= ? ORDER BY abs(julianday(date) - julianday(?)), id LIMIT 1",
      [holding.instrumentId, holding.memberId, row.units, UNIT_MATCH, row.date, TRANSMISSION_DAYS, row.date],
    )) ?? null
  );
}

const holdingInputs = async (instrumentId: number, memberId: number) =>
  (
    await dbQuery<TransactionRow>(
      "SELECT id, date, type, units, amount_minor, folio, price, acquired FROM transactions WHERE instrument_id = ? AND member_id = ? ORDER BY date, id",
      [instrumentId, memberId],
    )
  ).map(lotInputFromRow);

/** The lots the source row took away, as the ledger has them now; empty when it took none. */
async function lotsTakenBy(source: SourceRow): Promise<OpenLot[]> {
  const { moved } = fifoLots(await holdingInputs(source.instrument_id, source.member_id));
  return moved.find((entry) => entry.id === source.id)?.lots ?? [];
}

/** The lots, as the ledger has them now, whose cost and dates an arriving row takes over; empty when it holds none. */
export async function lotsCarriedBy(txn: CarriedRow, holding: Holding): Promise<OpenLot[]> {
  const source = await sourceRow(txn, holding);
  return source ? lotsTakenBy(source) : [];
}

/** The cost the statement prints for the holding, when this row is all it was bought with. */
export function printedCost(txn: CarriedRow): number | null {
  const { scheme } = txn;
  const adding = scheme.txns.filter((row) => row.units > 0);
  const sold = scheme.txns.some((row) => row.units < 0);
  return scheme.cost != null && scheme.cost > 0 && !sold && adding.length === 1 && adding[0] === txn.row ? scheme.cost : null;
}

const storedRef = async (ref: string, memberId: number) =>
  (await dbFirst<{ id: number }>("SELECT id FROM transactions WHERE source_ref = ? AND member_id = ?", [ref, memberId])) != null;

type Lot = { units: number; cost: number; acquired: string | null };

/** The arriving units as lots: the source's lots in proportion (a merger gives other units), at the printed cost when there is one. */
function arrivingLots(units: number, taken: readonly OpenLot[], printed: number | null): Lot[] {
  const takenUnits = taken.reduce((sum, lot) => sum + lot.units, 0);
  const takenCost = taken.reduce((sum, lot) => sum + lot.cost, 0);
  if (!taken.length || !(takenUnits > 0)) return [{ units, cost: printed ?? 0, acquired: null }];
  const scale = printed != null && takenCost > 0 ? printed / takenCost : 1;
  let left = units;
  return taken.map((lot, i) => {
    const part = Number((i === taken.length - 1 ? left : (lot.units * units) / takenUnits).toFixed(6));
    left -= part;
    return { units: part, cost: lot.cost * scale, acquired: lot.unknownDate ? null : lot.date };
  });
}

/**
 * The statement's transactions with each arriving transmission or merger
 * row carrying its cost: one row per lot it came from, the first under the
 * row's own reference, the others under it with ".2", ".3" added.
 */
export async function withCarriedCosts(transactions: readonly StatementTransaction[], holding: Holding): Promise<CarriedTransaction[]> {
  const result: CarriedTransaction[] = [];
  for (const txn of transactions) {
    if (!isCarriedIn(txn.row)) {
      result.push(txn);
      continue;
    }
    let lots = arrivingLots(txn.row.units, await lotsCarriedBy(txn, holding), printedCost(txn));
    // Stored before: its lots are what they were then. An earlier reader's
    // copy, stored as printed, is mended to the cost in one row.
    if (await storedRef(txn.ref, holding.memberId)) lots = [{ units: txn.row.units, cost: lots.reduce((sum, lot) => sum + lot.cost, 0), acquired: null }];
    lots.forEach((lot, i) =>
      result.push({
        scheme: txn.scheme,
        ref: i === 0 ? txn.ref : `${txn.ref}.${i + 1}`,
        row: { ...txn.row, units: lot.units, amount: Number(lot.cost.toFixed(2)), balance: i === lots.length - 1 ? txn.row.balance : null },
        acquired: lot.acquired,
        printedAmount: txn.row.amount,
      }),
    );
  }
  return result;
}

/** The insert of an arriving row, with the purchase date it carries. */
export function carriedInWrite(txn: CarriedTransaction, holding: Holding): Write {
  const { row, scheme } = txn;
  const params: SqlValue[] = [
    holding.instrumentId,
    holding.memberId,
    scheme.folio,
    row.date,
    row.type,
    row.units,
    row.price,
    rupeesToPaise(row.amount),
    row.description,
    txn.ref,
    txn.acquired ?? null,
  ];
  return { stmt: { sql: INSERT_CARRIED, params }, inserts: true };
}

/**
 * The holding's departing rows given the cost of the lots they took, so
 * that whatever sums amounts (the wealth chart's money put in) sees the cost
 * leave with them. Nothing when every one already says so.
 */
export async function carriedOutAmounts(holding: Holding): Promise<Write[]> {
  const inputs = await holdingInputs(holding.instrumentId, holding.memberId);
  if (!inputs.some((input) => isCarriedOut(input.type))) return [];
  const { moved } = fifoLots(inputs);
  const stored = new Map(inputs.map((input) => [input.id, rupeesToPaise(input.amount)]));
  return moved.flatMap(({ id, cost }) => {
    const amountMinor = -rupeesToPaise(cost);
    return stored.get(id) === amountMinor ? [] : [{ stmt: { sql: SET_AMOUNT, params: [amountMinor, id] }, inserts: false }];
  });
}

type Arrival = { id: number; member_id: number; folio: string | null; date: string; units: number; price: number | null; note: string | null; source_ref: string };

/**
 * Another member's arriving transmission rows stored before the units' lots
 * were in the ledger (the nominee's statement imported before the late
 * holder's): given the lots now, so the order statements come in does not
 * decide the nominee's cost. The first lot keeps the row and its reference.
 */
export async function earlierArrivals(holding: Holding): Promise<Stmt[]> {
  const inputs = await holdingInputs(holding.instrumentId, holding.memberId);
  const departures = inputs.filter((input) => input.type === "transmission_out");
  if (!departures.length) return [];
  const { moved } = fifoLots(inputs);
  const statements: Stmt[] = [];
  for (const departure of departures) {
    const taken = moved.find((entry) => entry.id === departure.id)?.lots ?? [];
    if (!taken.length) continue;
    const arrival = await dbFirst<Arrival>(
      "SELECT id, member_id, folio, date, units, price, note, source_ref FROM transactions WHERE instrument_id = ? AND member_id != ? " +
        "AND type = 'transmission_in' AND source = 'cas' AND source_ref IS NOT NULL AND amount_minor = 0 AND acquired IS NULL " +
        "AND abs(units + ?) < ? AND abs(julianday(date) - julianday(?)) <= ? ORDER BY abs(julianday(date) - julianday(?)), id LIMIT 1",
      [holding.instrumentId, holding.memberId, departure.units, UNIT_MATCH, departure.date, TRANSMISSION_DAYS, departure.date],
    );
    if (!arrival) continue;
    arrivingLots(arrival.units, taken, null).forEach((lot, i) => {
      const amountMinor = rupeesToPaise(Number(lot.cost.toFixed(2)));
      if (i === 0) {
        statements.push({ sql: "UPDATE transactions SET units = ?, amount_minor = ?, acquired = ? WHERE id = ?", params: [lot.units, amountMinor, lot.acquired, arrival.id] });
        return;
      }
      const params: SqlValue[] = [holding.instrumentId, arrival.member_id, arrival.folio, arrival.date, "transmission_in", lot.units, arrival.price, amountMinor, arrival.note];
      statements.push({ sql: INSERT_CARRIED, params: [...params, `${arrival.source_ref}.${i + 1}`, lot.acquired] });
    });
  }
  return statements;
}
