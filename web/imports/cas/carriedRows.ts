// Units that pass on at a death (a transmission) or into the surviving
// scheme of a merger are neither sold nor bought: the receiving holding
// takes the cost and purchase dates of the lots that left. Those lots are
// the ledger's: the old scheme's for a merger, the previous holder's for a
// transmission. Where the ledger holds none, the cost the statement prints
// for the new holding is used; without either, the cost is not known.
//
// The import works these out before it writes anything: from the holdings
// as its batch will leave them (the old scheme of a merger is often in the
// same statement) and from the other holdings it read first.
import { dbQuery, type SqlValue, type Stmt } from "../../data";
import { fifoLots, isCarriedInType, isCarriedOutType, lotInputFromRow, type OpenLot, type TransactionRow } from "../../finance";
import { rupeesToPaise } from "../../format";
import type { CasScheme, CasTransaction } from "../reading";
import type { StatementTransaction } from "./casGroupRows";
import type { LedgerRow } from "./knownRows";
import type { Holding, StatedRowAfter, Write } from "./statedRowWrites";
import { storedForm } from "./storedForm";

/** A statement row with the cost it carries in, and its printed amount, which its reference is made of. */
export type CarriedTransaction = StatementTransaction & { acquired?: string | null; printedAmount?: number };

/** A row of a holding as the batch leaves it; `fresh` when the batch inserts it. */
type AfterRow = TransactionRow & { source_ref: string | null; fresh: boolean };

/** A member's holding of an instrument, its rows as the import's batch leaves them. */
export type HoldingAfter = { instrumentId: number; memberId: number; rows: AfterRow[] };

/** Another member's arriving transmission stored before its units' lots were in the ledger. */
type Arrival = { id: number; instrument_id: number; member_id: number; folio: string | null; date: string; units: number; price: number | null; note: string | null; source_ref: string };

/** What the import read of the ledger beyond its own holdings: the holdings units may have come from, and arrivals still without a cost. */
export type CarriedLedger = { holdings: HoldingAfter[]; arrivals: Arrival[] };

const INSERT_CARRIED =
  "INSERT OR IGNORE INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref, acquired)\n" +
  "VALUES (?,?,?,?,?,?,?,?,?, 'cas', ?, ?)";

// Registrars print units to three decimals.
const UNIT_MATCH = 0.001;
// The days a transmission's two sides may lie apart: each holder's
// registrar dates its own side.
const TRANSMISSION_DAYS = 180;
const DAY_MS = 86_400_000;
const daysApart = (a: string, b: string) => Math.abs(Date.parse(a) - Date.parse(b)) / DAY_MS;

export const isCarriedIn = (row: Pick<CasTransaction, "type">) => isCarriedInType(row.type);

/** True when the schemes or the ledger's rows of the holding pass units on, so the import has to work out lots. */
export const carriesUnits = (schemes: readonly CasScheme[], rows: readonly LedgerRow[]) =>
  schemes.some((scheme) => scheme.txns.some((row) => isCarriedInType(row.type) || isCarriedOutType(row.type))) ||
  rows.some((row) => isCarriedOutType(row.type));

const marks = (items: readonly unknown[]) => items.map(() => "?").join(",");
const ROW_COLUMNS = "id, instrument_id, member_id, date, type, units, price, amount_minor, folio, acquired, source_ref";

/**
 * Reads what the arriving and departing rows of the holdings `carrying`
 * need from outside the import: the member's merger rows of those days in
 * other instruments and other members' transmissions of these instruments,
 * with the holdings they belong to, and other members' arrivals of no cost.
 */
export async function carriedLedger(memberId: number, carrying: readonly { instrumentId: number; schemes: readonly CasScheme[] }[], inImport: ReadonlySet<number>): Promise<CarriedLedger> {
  const ids = carrying.map((holding) => holding.instrumentId);
  const mergerDates = [...new Set(carrying.flatMap(({ schemes }) => schemes.flatMap((scheme) => scheme.txns.filter((row) => row.type === "merger_in").map((row) => row.date))))];
  if (!ids.length) return { holdings: [], arrivals: [] };
  const merged = mergerDates.length ? `(member_id = ? AND type = 'merger_out' AND date IN (${marks(mergerDates)})) OR ` : "";
  const [sources, arrivals] = await Promise.all([
    dbQuery<{ instrument_id: number; member_id: number }>(
      `SELECT DISTINCT instrument_id, member_id FROM transactions WHERE ${merged}(member_id != ? AND type = 'transmission_out' AND instrument_id IN (${marks(ids)}))`,
      [...(mergerDates.length ? [memberId, ...mergerDates] : []), memberId, ...ids],
    ),
    dbQuery<Arrival>(
      "SELECT id, instrument_id, member_id, folio, date, units, price, note, source_ref FROM transactions " +
        `WHERE member_id != ? AND instrument_id IN (${marks(ids)}) AND type = 'transmission_in' AND source = 'cas' AND source_ref IS NOT NULL ` +
        "AND amount_minor = 0 AND acquired IS NULL ORDER BY id",
      [memberId, ...ids],
    ),
  ]);
  // The member's own holdings in the import are read already, as the batch leaves them.
  const outside = sources.filter((source) => source.member_id !== memberId || !inImport.has(source.instrument_id));
  const holdings = await Promise.all(
    outside.map(async ({ instrument_id, member_id }) => {
      const rows = await dbQuery<TransactionRow & { source_ref: string | null }>(
        `SELECT ${ROW_COLUMNS} FROM transactions WHERE instrument_id = ? AND member_id = ? ORDER BY date, id`,
        [instrument_id, member_id],
      );
      return { instrumentId: instrument_id, memberId: member_id, rows: rows.map((row) => ({ ...row, fresh: false })) };
    }),
  );
  return { holdings, arrivals };
}

/**
 * The holding's rows once the batch is written: the ledger's rows less
 * those it deletes, mended and settled as it writes them, and the rows it
 * inserts after them, in the order it inserts them.
 */
export function holdingAfter(
  holding: Holding,
  rows: readonly LedgerRow[],
  fresh: readonly CarriedTransaction[],
  mended: ReadonlyMap<number, { row: CasTransaction }>,
  deleted: ReadonlySet<number>,
  stated: readonly StatedRowAfter[],
): HoldingAfter {
  const settled = new Map(stated.flatMap((row) => (row.id == null ? [] : [[row.id, row] as const])));
  let next = rows.reduce((max, row) => Math.max(max, row.id), 0);
  const kept = rows
    .filter((row) => !deleted.has(row.id))
    .map((row): AfterRow => {
      const statementRow = mended.get(row.id)?.row;
      const form = statementRow ? storedForm(statementRow) : null;
      const after = settled.get(row.id);
      return {
        id: row.id,
        date: row.date,
        type: after?.type ?? form?.type ?? row.type,
        units: after?.units ?? row.units,
        price: after ? after.price : row.price,
        amount_minor: after?.amountMinor ?? form?.amountMinor ?? row.amount_minor,
        folio: row.folio,
        acquired: row.acquired ?? null,
        source_ref: row.source_ref,
        fresh: false,
      };
    });
  const inserted = fresh.map(({ scheme, row, ref, acquired }): AfterRow => {
    const { type, amountMinor } = storedForm(row);
    return { id: ++next, date: row.date, type, units: row.units, price: row.price, amount_minor: amountMinor, folio: scheme.folio, acquired: acquired ?? null, source_ref: ref, fresh: true };
  });
  const statedNew = stated
    .filter((row) => row.id == null)
    .map(
      (row): AfterRow => ({ id: ++next, date: row.date, type: row.type, units: row.units, price: row.price, amount_minor: row.amountMinor, folio: row.folio, acquired: null, source_ref: null, fresh: true }),
    );
  return { instrumentId: holding.instrumentId, memberId: holding.memberId, rows: [...kept, ...inserted, ...statedNew] };
}

/** The lots each departing row of the holding takes, by the row's id. */
const movedLots = (holding: HoldingAfter) => new Map(fifoLots(holding.rows.map(lotInputFromRow)).moved.map((entry) => [entry.id, entry]));

type Source = { holding: HoldingAfter; row: AfterRow };

type CarriedRow = Pick<StatementTransaction, "scheme" | "row">;

/** The row on the other side: the old scheme's merger row of that day, else the other holder's transmission of these units. */
function sourceOf({ row, scheme }: CarriedRow, holding: Holding, pool: readonly HoldingAfter[]): Source | null {
  const rowsOf = (keep: (other: HoldingAfter) => boolean, type: string) =>
    pool.filter(keep).flatMap((other) => other.rows.filter((candidate) => candidate.type === type).map((candidate) => ({ holding: other, row: candidate })));
  if (row.type === "merger_in") {
    const sameDay = rowsOf((other) => other.memberId === holding.memberId && other.instrumentId !== holding.instrumentId, "merger_out").filter(
      (source) => source.row.date === row.date,
    );
    const sameFolio = (source: Source) => (source.row.folio === scheme.folio ? 0 : 1);
    return sameDay.sort((a, b) => sameFolio(a) - sameFolio(b) || a.row.id - b.row.id)[0] ?? null;
  }
  const passed = rowsOf((other) => other.instrumentId === holding.instrumentId && other.memberId !== holding.memberId, "transmission_out").filter(
    (source) => Math.abs(source.row.units + row.units) < UNIT_MATCH && daysApart(source.row.date, row.date) <= TRANSMISSION_DAYS,
  );
  return passed.sort((a, b) => daysApart(a.row.date, row.date) - daysApart(b.row.date, row.date) || a.row.id - b.row.id)[0] ?? null;
}

/** The cost the statement prints for the holding, when this row is all it was bought with. */
export function printedCost(txn: CarriedRow): number | null {
  const { scheme } = txn;
  const adding = scheme.txns.filter((row) => row.units > 0);
  const sold = scheme.txns.some((row) => row.units < 0);
  return scheme.cost != null && scheme.cost > 0 && !sold && adding.length === 1 && adding[0] === txn.row ? scheme.cost : null;
}

/** The lots, as the ledger has them now, whose cost and dates an arriving row takes over; empty when it holds none. */
export async function lotsCarriedBy(txn: CarriedRow, holding: Holding): Promise<OpenLot[]> {
  const { holdings } = await carriedLedger(holding.memberId, [{ instrumentId: holding.instrumentId, schemes: [txn.scheme] }], new Set());
  const source = sourceOf(txn, holding, holdings);
  return source ? (movedLots(source.holding).get(source.row.id)?.lots ?? []) : [];
}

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
 * row's own reference, the others under it with ".2", ".3" added. `pool`
 * holds the holdings the units may have left, as the batch leaves them.
 */
export function withCarriedCosts(
  transactions: readonly StatementTransaction[],
  holding: Holding,
  pool: readonly HoldingAfter[],
  storedRefs: ReadonlySet<string>,
): CarriedTransaction[] {
  const result: CarriedTransaction[] = [];
  for (const txn of transactions) {
    if (!isCarriedIn(txn.row)) {
      result.push(txn);
      continue;
    }
    const source = sourceOf(txn, holding, pool);
    const taken = source ? (movedLots(source.holding).get(source.row.id)?.lots ?? []) : [];
    let lots = arrivingLots(txn.row.units, taken, printedCost(txn));
    // Stored before: its lots are what they were then. An earlier reader's
    // copy, stored as printed, is mended to the cost in one row.
    if (storedRefs.has(txn.ref)) lots = [{ units: txn.row.units, cost: lots.reduce((sum, lot) => sum + lot.cost, 0), acquired: null }];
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
 * leave with them; a row the batch inserts is found by its reference, after
 * its insert. Nothing when every one already says so.
 */
function carriedOutAmounts(holding: HoldingAfter, moved: ReturnType<typeof movedLots>): Stmt[] {
  const byId = new Map(holding.rows.map((row) => [row.id, row]));
  return [...moved.values()].flatMap(({ id, cost }) => {
    const row = byId.get(id)!;
    const amountMinor = -rupeesToPaise(cost);
    if (amountMinor === row.amount_minor) return [];
    return row.fresh
      ? [{ sql: "UPDATE transactions SET amount_minor = ? WHERE member_id = ? AND source_ref = ?", params: [amountMinor, holding.memberId, row.source_ref] }]
      : [{ sql: "UPDATE transactions SET amount_minor = ? WHERE id = ?", params: [amountMinor, row.id] }];
  });
}

/**
 * Another member's arriving transmission rows stored before the units' lots
 * were in the ledger (the nominee's statement imported before the late
 * holder's): given the lots now, so the order statements come in does not
 * decide the nominee's cost. The first lot keeps the row and its reference.
 */
function earlierArrivals(holding: HoldingAfter, moved: ReturnType<typeof movedLots>, arrivals: readonly Arrival[]): Stmt[] {
  const statements: Stmt[] = [];
  const given = new Set<number>();
  for (const departure of holding.rows.filter((row) => row.type === "transmission_out")) {
    const taken = moved.get(departure.id)?.lots ?? [];
    if (!taken.length) continue;
    const arrival = arrivals
      .filter(
        (candidate) =>
          !given.has(candidate.id) &&
          candidate.instrument_id === holding.instrumentId &&
          candidate.member_id !== holding.memberId &&
          Math.abs(candidate.units + departure.units) < UNIT_MATCH &&
          daysApart(candidate.date, departure.date) <= TRANSMISSION_DAYS,
      )
      .sort((a, b) => daysApart(a.date, departure.date) - daysApart(b.date, departure.date) || a.id - b.id)[0];
    if (!arrival) continue;
    given.add(arrival.id);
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

/**
 * The follow-up writes of a holding that passes units on, sent after its
 * rows in the same batch: its departing rows' amounts, and the lots of
 * arrivals stored before them.
 */
export function carriedFollowUps(holding: HoldingAfter, arrivals: readonly Arrival[]): Write[] {
  const moved = movedLots(holding);
  if (!moved.size) return [];
  return [...carriedOutAmounts(holding, moved), ...earlierArrivals(holding, moved, arrivals)].map((stmt) => ({ stmt, inserts: false }));
}
