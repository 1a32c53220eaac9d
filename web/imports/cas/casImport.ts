// Writing a consolidated account statement into the ledger. Every row goes
// in under a reference that survives a re-import, so importing the same or
// an overlapping statement again adds nothing twice; what the statement
// says was held settles each holding's stated rows, so statements imported
// in any order leave every holding at each statement's figure on its date.
import { syncAmfi } from "../../market";
import { dbBatch, dbExecute, dbFirst, dbQuery, type SqlValue, type Stmt } from "../../data";
import { rupeesToPaise, today } from "../../format";
import { type CasScheme, type CasStatement, type CasTransaction, HOLDING_DESCRIPTION } from "../reading";
import { carriedInWrite, carriedOutAmounts, type CarriedTransaction, earlierArrivals, isCarriedIn, withCarriedCosts } from "./carriedRows";
import { groupRows, type StatementTransaction } from "./casGroupRows";
import { instrumentForCasScheme } from "./casInstrument";
import { matchCasSips } from "./casSips";
import { type CasImportSummary, emptyCasSummary } from "./casSummary";
import { type Known, knownRows, type LedgerRow } from "./knownRows";
import { holdingRows, insertedBy, resettleHolding } from "./settleHolding";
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

/** The references of the member's rows among `refs`. */
async function storedRefs(memberId: number, refs: string[]): Promise<Set<string>> {
  const stored = new Set<string>();
  for (let at = 0; at < refs.length; at += BATCH_OF_REFS) {
    const chunk = refs.slice(at, at + BATCH_OF_REFS);
    const rows = await dbQuery<{ source_ref: string }>(
      `SELECT source_ref FROM transactions WHERE member_id = ? AND source_ref IN (${chunk.map(() => "?").join(",")})`,
      [memberId, ...chunk],
    );
    for (const row of rows) stored.add(row.source_ref);
  }
  return stored;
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

type GroupResult = { rows: number; inserted: number };

/** The writes of the statement's transactions: new ones inserted, known ones mended where they were stored otherwise. */
function transactionWrites(transactions: readonly CarriedTransaction[], known: Known, rows: readonly LedgerRow[], holding: Holding): Write[] {
  const byRef = new Map(rows.map((row) => [row.source_ref, row]));
  const writes: Write[] = [];
  for (const txn of transactions) {
    const found = known.byFigures.get(txn);
    if (found) {
      writes.push(...mendWrite(found, txn.row));
      continue;
    }
    writes.push(isCarriedIn(txn.row) ? carriedInWrite(txn, holding) : transactionWrite(txn, holding.instrumentId, holding.memberId));
    const stored = known.byRef.has(txn) ? byRef.get(txn.ref) : undefined;
    if (stored && storedOtherwiseBefore(txn.row) && storedAsPrinted(stored, txn)) writes.push(...mendWrite(stored, txn.row));
    // A copy stored before bonuses were written without their amount is mended.
    if (txn.row.type === "bonus" && txn.row.amount !== 0) writes.push({ stmt: { sql: MEND_BONUS, params: [txn.ref] }, inserts: false });
  }
  return writes;
}

/**
 * Writes one security's schemes in one batch: a failing batch rolls back
 * alone. Then settles the holding again, since the statement's purchases may
 * have replaced expected SIP instalments.
 */
async function importGroup(
  schemes: CasScheme[],
  statement: CasStatement,
  memberId: number,
  coverage: StatementCoverage,
  summary: CasImportSummary,
): Promise<GroupResult> {
  const [lead] = schemes;
  const instrumentId = await instrumentForCasScheme(lead);
  const holding = { instrumentId, memberId, isin: lead.isin };
  const grouped = groupRows(schemes, statement.period.from, statement.format === "CAMS_KFIN");
  const { figures: read } = grouped;
  const transactions = await withCarriedCosts(grouped.transactions, holding);
  const rows = await holdingRows(instrumentId, memberId);
  const figures = read.filter((figure) => !coveredByDemerger(rows, figure.units));

  const known = knownRows(transactions, rows, await storedRefs(memberId, transactions.map((txn) => txn.ref)));
  const writes = transactionWrites(transactions, known, rows, holding);
  const added = transactions.filter((txn) => !known.byRef.has(txn) && !known.byFigures.has(txn)).map(({ row, scheme }) => ({ date: row.date, units: row.units, folio: scheme.folio }));
  const settled = settleStatedHoldings({ rows, added, stated: figures, statementDates: datesFor(coverage, lead.isin) });
  writes.push(...(await statedRowWrites(holding, settled)));
  for (const scheme of schemes) writes.push(...schemeFacts(scheme, instrumentId, memberId).map((stmt) => ({ stmt, inserts: false })));
  let inserted = insertedBy(writes, await dbBatch(writes.map((write) => write.stmt)));
  const departed = [...(await carriedOutAmounts(holding)).map((write) => write.stmt), ...(await earlierArrivals(holding))];
  if (departed.length) await dbBatch(departed);

  const instrument = await dbFirst<{ symbol: string | null; amfi_code: string | null }>("SELECT symbol, kind, amfi_code FROM instruments WHERE id=?", [
    instrumentId,
  ]);
  if (!instrument?.symbol && !instrument?.amfi_code) summary.unpriced.push(lead.name);
  await matchCasSips(instrumentId, memberId, lead, statement.period, summary);
  inserted += await resettleHolding(holding, datesFor(coverage, lead.isin));
  return { rows: transactions.length + read.length, inserted };
}

/** The chosen schemes by security, in statement order. */
function bySecurity(schemes: readonly CasScheme[]): CasScheme[][] {
  const groups = new Map<string, CasScheme[]>();
  for (const scheme of schemes) groups.set(scheme.isin, [...(groups.get(scheme.isin) ?? []), scheme]);
  return [...groups.values()];
}

/** The member's holdings that earlier depository statements listed and this one does not. */
async function unlisted(memberId: number, statement: CasStatement): Promise<{ instrumentId: number; isin: string }[]> {
  const listed = new Set(statement.schemes.map((scheme) => scheme.isin));
  const held = await dbQuery<{ instrumentId: number; isin: string | null }>(
    "SELECT DISTINCT t.instrument_id AS instrumentId, i.isin FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
      "WHERE t.member_id = ? AND t.source = 'cas' AND t.note = ?",
    [memberId, HOLDING_DESCRIPTION],
  );
  return held.flatMap(({ instrumentId, isin }) => (isin && !listed.has(isin) ? [{ instrumentId, isin }] : []));
}

/**
 * Imports the chosen schemes for the member, each security in a batch of
 * its own: a failing one rolls back alone and ends the import with its
 * error, with no `imports` row; those before it stay, and a second import
 * adds only what is missing. A depository statement then settles the
 * member's holdings it no longer lists.
 */
export async function importCas(statement: CasStatement, memberId: number, schemes: readonly CasScheme[], fileName: string): Promise<CasImportSummary> {
  try {
    await syncAmfi(false);
  } catch {
    // An old scheme list still links most funds; the rest link by name later.
  }
  const depository = statement.format === "NSDL_CDSL";
  const chosen = new Set(schemes.map((scheme) => scheme.isin));
  const leftOut = [...new Set(statement.schemes.map((scheme) => scheme.isin).filter((isin) => !chosen.has(isin)))];
  const current: CoveredStatement | null = depository && statement.period.to ? { date: statement.period.to, leftOut } : null;
  const coverage = await statementCoverage(memberId, current);

  const summary = emptyCasSummary();
  // Units that arrive in a merger take the old scheme's lots: it is written first.
  const arrives = (group: CasScheme[]) => group.some((scheme) => scheme.txns.some(isCarriedIn));
  const groups = bySecurity(schemes);
  for (const group of [...groups.filter((group) => !arrives(group)), ...groups.filter(arrives)]) {
    const { rows, inserted } = await importGroup(group, statement, memberId, coverage, summary);
    summary.inserted += inserted;
    // Rows left out because the ledger holds them count as already there.
    summary.skipped += Math.max(0, rows - inserted);
    summary.schemes += group.length;
  }
  if (current) {
    for (const { instrumentId, isin } of await unlisted(memberId, statement)) {
      summary.inserted += await resettleHolding({ instrumentId, memberId, isin }, datesFor(coverage, isin));
    }
  }

  const stored: CasImportSummary = { ...summary, period: statement.period, on: today(), ...(depository ? { memberId, leftOut } : {}) };
  await dbExecute("INSERT INTO imports(file_name, format, investor, stats) VALUES (?,?,?,?)", [
    fileName,
    statement.format,
    statement.investor.name ?? statement.investor.pan ?? null,
    JSON.stringify(stored),
  ]);
  return stored;
}
