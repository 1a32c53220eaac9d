// Writing a consolidated account statement into the ledger. Every row goes
// in under a reference that survives a re-import, so importing the same or
// an overlapping statement again adds nothing twice; what the statement
// says was held settles each holding's stated rows, so statements imported
// in any order leave every holding at each statement's figure on its date.
//
// The import reads what it needs first, a few queries for the whole
// statement, works out every write from that, and sends them in one batch:
// one transaction, so a lock or any failure part way leaves none of it.
import { syncAmfi } from "../../market";
import { dbBatch, dbQuery, type SqlValue, type Stmt } from "../../data";
import type { SipLedgerRow } from "../../finance";
import { rupeesToPaise, today } from "../../format";
import { type CasScheme, type CasStatement, type CasTransaction, HOLDING_DESCRIPTION } from "../reading";
import { carriedFollowUps, carriedInWrite, type CarriedLedger, carriedLedger, carriesUnits, type CarriedTransaction, type HoldingAfter, holdingAfter, isCarriedIn, withCarriedCosts } from "./carriedRows";
import { groupRows, type StatementTransaction } from "./casGroupRows";
import { type CasSipFindings, casSipFindings } from "./casSips";
import { type Security, securitiesOf } from "./casSecurities";
import { type CasImportSummary, emptyCasSummary } from "./casSummary";
import { type Known, knownRows, type LedgerRow } from "./knownRows";
import { holdingsRows, insertedBy, resettleWrites } from "./settleHolding";
import { type HoldingRow, settleStatedHoldings, UNIT_TOLERANCE } from "./statedHoldings";
import { type Holding, statedRowWrites, type Write } from "./statedRowWrites";
import { storedForm, storedOtherwiseBefore } from "./storedForm";
import { type CoveredStatement, datesFor, type StatementCoverage, statementCoverage } from "./statementCoverage";

const INSERT_ROW =
  "INSERT OR IGNORE INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref)\n" +
  "VALUES (?,?,?,?,?,?,?,?,?, 'cas', ?)";
const INSERT_PRICE =
  "INSERT INTO prices(instrument_id, date, close, source, fetched_at) VALUES (?,?,?, 'CAS', datetime('now'))\n" +
  "ON CONFLICT(instrument_id, date) DO NOTHING";
// A registrar read again (one the statement wrapped onto the line below
// used to be missed) replaces none; one not read leaves the known one.
const UPSERT_FOLIO =
  "INSERT INTO folios(folio, isin, member_id, nominees, registrar) VALUES (?,?,?,?,?)\n" +
  "ON CONFLICT(folio, isin) DO UPDATE SET nominees = excluded.nominees, member_id = excluded.member_id, " +
  "registrar = coalesce(excluded.registrar, folios.registrar)";
const MEND_BONUS = "UPDATE transactions SET amount_minor = 0 WHERE source_ref = ? AND type = 'bonus' AND source = 'cas'";
// A row stored before it was read as it is now (its description with a
// page's heading glued to it or cut where it wrapped, a reversal as a sale,
// a rejected purchase as money in, a dividend before its TDS) keeps its
// reference and gets what is stored now.
const MEND_ROW = "UPDATE transactions SET note = ?, type = ?, amount_minor = ? WHERE id = ?";
const BATCH_OF_REFS = 500;

const INSERT_IMPORT = "INSERT INTO imports(file_name, format, investor, stats) VALUES (?,?,?,?)";
const BATCH_OF_IDS = 500;

const chunksOf = <T>(items: readonly T[], size: number) =>
  Array.from({ length: Math.ceil(items.length / size) }, (_, i) => items.slice(i * size, (i + 1) * size));
const marks = (items: readonly unknown[]) => items.map(() => "?").join(",");

/** The references of the member's rows among `refs`. */
async function storedRefs(memberId: number, refs: string[]): Promise<Set<string>> {
  const read = await Promise.all(
    chunksOf(refs, BATCH_OF_REFS).map((chunk) =>
      dbQuery<{ source_ref: string }>(`SELECT source_ref FROM transactions WHERE member_id = ? AND source_ref IN (${marks(chunk)})`, [memberId, ...chunk]),
    ),
  );
  return new Set(read.flat().map((row) => row.source_ref));
}

/** The instruments among `ids` the member has a SIP plan for. */
async function plannedSips(memberId: number, ids: readonly number[]): Promise<Set<number>> {
  const read = await Promise.all(
    chunksOf(ids, BATCH_OF_IDS).map((chunk) =>
      dbQuery<{ instrument_id: number }>(`SELECT DISTINCT instrument_id FROM sips WHERE member_id = ? AND instrument_id IN (${marks(chunk)})`, [memberId, ...chunk]),
    ),
  );
  return new Set(read.flat().map((row) => row.instrument_id));
}

function transactionWrite({ scheme, row, ref }: StatementTransaction, instrumentId: number, memberId: number): Write {
  const { type, amountMinor, note } = storedForm(row);
  const params: SqlValue[] = [instrumentId, memberId, scheme.folio, row.date, type, row.units, row.price, amountMinor, note, ref];
  return { stmt: { sql: INSERT_ROW, params }, inserts: true };
}

/** The stored row made what the statement row is stored as now, when it differs. */
function mendWrite(stored: LedgerRow, row: CasTransaction): Write[] {
  const { type, amountMinor, note } = storedForm(row);
  if (stored.note === note && stored.type === type && stored.amount_minor === amountMinor) return [];
  return [{ stmt: { sql: MEND_ROW, params: [note, type, amountMinor, stored.id] }, inserts: false }];
}

/** A row stored by reference as an importer that read it as printed wrote it: its note and amount are the printed ones. */
const storedAsPrinted = (stored: LedgerRow, txn: CarriedTransaction) =>
  stored.note === txn.row.description && stored.amount_minor === rupeesToPaise(txn.printedAmount ?? txn.row.amount);

function schemeFacts(scheme: CasScheme, instrumentId: number, memberId: number): Stmt[] {
  const statements: Stmt[] = [];
  if (scheme.nav != null && scheme.navDate) statements.push({ sql: INSERT_PRICE, params: [instrumentId, scheme.navDate, scheme.nav] });
  if (scheme.folio && scheme.isin) {
    statements.push({ sql: UPSERT_FOLIO, params: [scheme.folio, scheme.isin, memberId, JSON.stringify(scheme.nominees), scheme.registrar] });
  }
  return statements;
}

// The ledger already holds units of this holding received in a demerger:
// a statement's figure that they cover is not written again.
function coveredByDemerger(rows: readonly HoldingRow[], units: number): boolean {
  const demerged = rows.reduce((sum, row) => sum + (row.type === "demerger_in" ? row.units : 0), 0);
  const held = rows.reduce((sum, row) => sum + row.units, 0);
  return demerged > 0 && units <= held + UNIT_TOLERANCE;
}

/**
 * The stored rows that the statement's rows make into what they are stored
 * as now: rows found by their figures, and rows found by reference that an
 * importer reading them as printed stored otherwise. By row id.
 */
function mendedRows(transactions: readonly CarriedTransaction[], known: Known, rows: readonly LedgerRow[]): Map<number, { stored: LedgerRow; row: CasTransaction }> {
  const byRef = new Map(rows.map((row) => [row.source_ref, row]));
  const mended = new Map<number, { stored: LedgerRow; row: CasTransaction }>();
  for (const txn of transactions) {
    const found = known.byFigures.get(txn);
    const stored = found ?? (known.byRef.has(txn) ? byRef.get(txn.ref) : undefined);
    if (stored && (found || (storedOtherwiseBefore(txn.row) && storedAsPrinted(stored, txn)))) mended.set(stored.id, { stored, row: txn.row });
  }
  return mended;
}

/**
 * The writes of the statement's transactions: new ones inserted (a row
 * whose reference the member's rows hold is not written again), known ones
 * mended where they were stored otherwise.
 */
function transactionWrites(transactions: readonly CarriedTransaction[], known: Known, fresh: readonly CarriedTransaction[], mended: ReturnType<typeof mendedRows>, holding: Holding): Write[] {
  const writes = fresh.map((txn) => (isCarriedIn(txn.row) ? carriedInWrite(txn, holding) : transactionWrite(txn, holding.instrumentId, holding.memberId)));
  for (const { stored, row } of mended.values()) writes.push(...mendWrite(stored, row));
  // A copy stored before bonuses were written without their amount is mended.
  for (const txn of transactions) {
    if (!known.byFigures.has(txn) && txn.row.type === "bonus" && txn.row.amount !== 0) writes.push({ stmt: { sql: MEND_BONUS, params: [txn.ref] }, inserts: false });
  }
  return writes;
}

/**
 * The holding's rows as they stand once its transactions are written, as
 * the SIP matcher reads them: known rows as mended, new ones after them
 * (with ids no stored row has).
 */
function rowsWithTransactions(rows: readonly LedgerRow[], fresh: readonly StatementTransaction[], mended: ReturnType<typeof mendedRows>): SipLedgerRow[] {
  const stored = rows.map((row) => {
    const statementRow = mended.get(row.id)?.row;
    if (!statementRow) return row;
    const { type, amountMinor, note } = storedForm(statementRow);
    return { ...row, type, amount_minor: amountMinor, note };
  });
  const added = fresh.map(({ scheme, row }, i) => {
    const { type, amountMinor, note } = storedForm(row);
    return { id: -1 - i, date: row.date, amount_minor: amountMinor, units: row.units, type, folio: scheme.folio, source: "cas", note };
  });
  return [...stored, ...added];
}

type SecurityWrites = {
  writes: Write[];
  rows: number;
  sips: CasSipFindings;
  unpriced: string | null;
  /** The holding's rows as the batch leaves them, when it passes units on or takes them in. */
  after: HoldingAfter | null;
};

/**
 * Where units carried in may have come from: the holdings as the batch
 * leaves them and as the ledger has them. Null for a holding that carries
 * no units.
 */
type Carrying = { pool: readonly HoldingAfter[]; arrivals: CarriedLedger["arrivals"] } | null;

/**
 * The writes of one security's schemes: its transactions (units carried in
 * with the lots they left), its SIP plans' instalments the statement
 * confirms, its stated rows settled, its price and folio, then the amounts
 * of the units it passed on.
 */
async function securityWrites(
  { schemes, instrumentId, priced }: Security,
  statement: CasStatement,
  memberId: number,
  coverage: StatementCoverage,
  ledger: { rows: readonly LedgerRow[]; refs: ReadonlySet<string>; hasPlan: boolean },
  carrying: Carrying,
): Promise<SecurityWrites> {
  const [lead] = schemes;
  const holding = { instrumentId, memberId, isin: lead.isin };
  const grouped = groupRows(schemes, statement.period.from, statement.format === "CAMS_KFIN");
  const { figures: read } = grouped;
  const transactions = carrying ? withCarriedCosts(grouped.transactions, holding, carrying.pool, ledger.refs) : grouped.transactions;
  const { rows } = ledger;
  const figures = read.filter((figure) => !coveredByDemerger(rows, figure.units));

  const known = knownRows(transactions, rows, ledger.refs);
  const fresh = transactions.filter((txn) => !known.byRef.has(txn) && !known.byFigures.has(txn));
  const mended = mendedRows(transactions, known, rows);
  const writes = transactionWrites(transactions, known, fresh, mended, holding);
  // The statement's purchases replace the expected instalments they confirm
  // before the holding is settled, so its figures are met without them.
  const sips = casSipFindings(rowsWithTransactions(rows, fresh, mended), ledger.hasPlan, instrumentId, memberId, lead, statement.period);
  writes.push(...sips.statements.map((stmt) => ({ stmt, inserts: false })));

  const added = fresh.map(({ row, scheme }) => ({ date: row.date, units: row.units, folio: scheme.folio }));
  const kept = rows.filter((row) => !sips.deleted.has(row.id));
  const settled = settleStatedHoldings({ rows: kept, added, stated: figures, statementDates: datesFor(coverage, lead.isin) });
  const stated = await statedRowWrites(holding, settled);
  writes.push(...stated.writes);
  for (const scheme of schemes) writes.push(...schemeFacts(scheme, instrumentId, memberId).map((stmt) => ({ stmt, inserts: false })));
  let after: HoldingAfter | null = null;
  if (carrying) {
    after = holdingAfter(holding, rows, fresh, mended, sips.deleted, stated.after);
    writes.push(...carriedFollowUps(after, carrying.arrivals));
  }
  return { writes, rows: transactions.length + read.length, sips, unpriced: priced ? null : lead.name, after };
}

/**
 * Every security's writes, in statement order. Units that arrive in a
 * merger take the old scheme's lots as the batch leaves them, so the
 * securities that take no units in are worked out first and their holdings
 * join those read from the ledger as where the others' units came from.
 */
async function inCarryingOrder(
  securities: readonly Security[],
  ledgerHoldings: readonly HoldingAfter[],
  writesOf: (security: Security, pool: readonly HoldingAfter[]) => Promise<SecurityWrites>,
): Promise<SecurityWrites[]> {
  const arrives = (security: Security) => security.schemes.some((scheme) => scheme.txns.some(isCarriedIn));
  const sooner = securities.filter((security) => !arrives(security));
  const later = securities.filter(arrives);
  const first = await Promise.all(sooner.map((security) => writesOf(security, [])));
  const pool = [...ledgerHoldings, ...first.flatMap((security) => (security.after ? [security.after] : []))];
  const then = await Promise.all(later.map((security) => writesOf(security, pool)));
  const written = new Map<Security, SecurityWrites>([...sooner.map((security, i) => [security, first[i]] as const), ...later.map((security, i) => [security, then[i]] as const)]);
  return securities.map((security) => written.get(security)!);
}

/** The member's holdings that earlier depository statements listed and this one does not. */
async function unlisted(memberId: number, statement: CasStatement): Promise<{ instrumentId: number; isin: string }[]> {
  const listed = new Set([...statement.schemes.map((scheme) => scheme.isin), ...(statement.unread ?? [])]);
  const held = await dbQuery<{ instrumentId: number; isin: string | null }>(
    "SELECT DISTINCT t.instrument_id AS instrumentId, i.isin FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
      "WHERE t.member_id = ? AND t.source = 'cas' AND t.note = ?",
    [memberId, HOLDING_DESCRIPTION],
  );
  return held.flatMap(({ instrumentId, isin }) => (isin && !listed.has(isin) ? [{ instrumentId, isin }] : []));
}

/**
 * Imports the chosen schemes for the member in one transaction: a failure
 * (a lock, a row the ledger refuses) writes nothing of the statement and no
 * `imports` row, and the import answers its error. A depository statement
 * also settles the member's holdings it no longer lists; one it lists but
 * could not read, or that was left unselected, is left as the ledger has it.
 */
export async function importCas(statement: CasStatement, memberId: number, schemes: readonly CasScheme[], fileName: string): Promise<CasImportSummary> {
  try {
    await syncAmfi(false);
  } catch {
    // An old scheme list still links most funds; the rest link by name later.
  }
  try {
    return await writeStatement(statement, memberId, schemes, fileName);
  } catch (error) {
    // Another window stored an instrument under the id this import meant for
    // a new one after it read the ledger; the batch wrote nothing, and the
    // import read afresh finds the next free id.
    if (!engineText(error).includes(INSTRUMENT_ID_TAKEN)) throw error;
    return writeStatement(statement, memberId, schemes, fileName);
  }
}

const INSTRUMENT_ID_TAKEN = "UNIQUE constraint failed: instruments.id";
// The engine's own words, before they are put as what they mean for a save.
const engineText = (error: unknown) => (error instanceof Error ? error.message : String(error));

async function writeStatement(statement: CasStatement, memberId: number, schemes: readonly CasScheme[], fileName: string): Promise<CasImportSummary> {
  const depository = statement.format === "NSDL_CDSL";
  const chosen = new Set(schemes.map((scheme) => scheme.isin));
  const listed = [...statement.schemes.map((scheme) => scheme.isin), ...(statement.unread ?? [])];
  const leftOut = [...new Set(listed.filter((isin) => !chosen.has(isin)))];
  const current: CoveredStatement | null = depository && statement.period.to ? { date: statement.period.to, leftOut } : null;

  const [coverage, { securities, creates }, gone] = await Promise.all([
    statementCoverage(memberId, current),
    securitiesOf(schemes),
    current ? unlisted(memberId, statement) : Promise.resolve([]),
  ]);
  const inImport = new Set(securities.map((security) => security.instrumentId));
  const settleAlone = gone.filter(({ instrumentId }) => !inImport.has(instrumentId));
  const ids = [...inImport, ...settleAlone.map(({ instrumentId }) => instrumentId)];
  const refs = securities.flatMap(({ schemes: group }) => groupRows(group, statement.period.from, !depository).transactions.map((txn) => txn.ref));
  const [rows, stored, plans] = await Promise.all([holdingsRows(memberId, ids), storedRefs(memberId, refs), plannedSips(memberId, [...inImport])]);

  const carrying = securities.filter((security) => carriesUnits(security.schemes, rows.get(security.instrumentId)!));
  const outside = carrying.length ? await carriedLedger(memberId, carrying, inImport) : null;
  const perSecurity = await inCarryingOrder(securities, outside?.holdings ?? [], (security, pool) =>
    securityWrites(
      security,
      statement,
      memberId,
      coverage,
      { rows: rows.get(security.instrumentId)!, refs: stored, hasPlan: plans.has(security.instrumentId) },
      outside && carrying.includes(security) ? { pool, arrivals: outside.arrivals } : null,
    ),
  );
  const settledAlone = await Promise.all(
    settleAlone.map(({ instrumentId, isin }) => resettleWrites({ instrumentId, memberId, isin }, rows.get(instrumentId)!, datesFor(coverage, isin))),
  );
  const writes = [...creates, ...perSecurity.flatMap((security) => security.writes), ...settledAlone.flat()];
  // What the batch will insert: each insert is of a row the ledger was read not to hold.
  const inserts = (list: readonly Write[]) => list.filter((write) => write.inserts).length;
  const summary: CasImportSummary = {
    ...emptyCasSummary(),
    schemes: schemes.length,
    inserted: inserts(writes),
    skipped: perSecurity.reduce((sum, security) => sum + Math.max(0, security.rows - inserts(security.writes)), 0),
    unpriced: perSecurity.flatMap((security) => (security.unpriced ? [security.unpriced] : [])),
    sips: perSecurity.flatMap((security) => (security.sips.reconciliation ? [security.sips.reconciliation] : [])),
    sipSuggestions: perSecurity.flatMap((security) => (security.sips.suggestion ? [security.sips.suggestion] : [])),
    period: statement.period,
    on: today(),
    ...(depository ? { memberId, leftOut } : {}),
  };
  const investor = statement.investor.name ?? statement.investor.pan ?? null;
  const importRow = { sql: INSERT_IMPORT, params: [fileName, statement.format, investor, JSON.stringify(summary)] };
  const results = await dbBatch([...writes.map((write) => write.stmt), importRow]);
  const inserted = insertedBy(writes, results.slice(0, writes.length));
  if (inserted === summary.inserted) return summary;
  // Another window wrote some of these rows between the reads and the batch.
  const recounted = { ...summary, inserted, skipped: summary.skipped + summary.inserted - inserted };
  await dbBatch([{ sql: "UPDATE imports SET stats = ? WHERE id = ?", params: [JSON.stringify(recounted), results.at(-1)!.last_insert_id] }]);
  return recounted;
}
