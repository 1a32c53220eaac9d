// Writing a consolidated account statement into the ledger. Every row goes
// in under a reference that survives a re-import, so importing the same or
// an overlapping statement again adds nothing twice.
import { syncAmfi } from "../../market";
import { dbBatch, dbExecute, dbFirst, type Stmt } from "../../data";
import { addDays, rupeesToPaise, today } from "../../format";
import { casDuplicateIndices, casRowsWithOpening, casSourceRef, type CasScheme, type CasStatement, type CasTransaction } from "../reading";
import { instrumentForCasScheme } from "./casInstrument";
import { isSnapshotRow, openingAgainstLedger, UNIT_TOLERANCE } from "./casOpening";
import { matchCasSips } from "./casSips";
import { type CasImportSummary, emptyCasSummary } from "./casSummary";

const INSERT_ROW =
  "INSERT OR IGNORE INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref)\n" +
  "VALUES (?,?,?,?,?,?,?,?,?, 'cas', ?)";
const INSERT_PRICE =
  "INSERT INTO prices(instrument_id, date, close, source, fetched_at) VALUES (?,?,?, 'CAS', datetime('now'))\n" +
  "ON CONFLICT(instrument_id, date) DO NOTHING";
const UPSERT_FOLIO =
  "INSERT INTO folios(folio, isin, member_id, nominees, registrar) VALUES (?,?,?,?,?)\n" +
  "ON CONFLICT(folio, isin) DO UPDATE SET nominees = excluded.nominees, member_id = excluded.member_id";

const unitsHeld = async (instrumentId: number, memberId: number, through: string) =>
  (await dbFirst<{ u: number | null }>("SELECT SUM(units) AS u FROM transactions WHERE instrument_id = ? AND member_id = ? AND date <= ?", [
    instrumentId,
    memberId,
    through,
  ]))?.u ?? 0;

/**
 * The scheme's rows as they go in: the opening row left out, or cut to the
 * units still missing, where the ledger already holds them (from a demerger,
 * or from an earlier statement).
 */
async function rowsToWrite(scheme: CasScheme, start: string | null, instrumentId: number, memberId: number): Promise<CasTransaction[]> {
  const rows = casRowsWithOpening(scheme, start);
  const opening = rows.length > scheme.txns.length ? rows[0] : null;
  if (!opening) return rows;
  const held = await dbFirst<{ u: number | null; d: number | null }>(
    "SELECT SUM(units) AS u, SUM(CASE WHEN type = 'demerger_in' THEN units ELSE 0 END) AS d FROM transactions WHERE instrument_id = ? AND member_id = ?",
    [instrumentId, memberId],
  );
  const rest = rows.slice(1);
  if ((held?.d ?? 0) > 0 && opening.units <= (held?.u ?? 0) + UNIT_TOLERANCE) return rest;
  const through = isSnapshotRow(opening) ? opening.date : addDays(opening.date, -1);
  const kept = openingAgainstLedger(opening, await unitsHeld(instrumentId, memberId, through));
  return kept ? [kept, ...rest] : rest;
}

function schemeStatements(scheme: CasScheme, rows: CasTransaction[], instrumentId: number, memberId: number): { statements: Stmt[]; inserts: number } {
  const indices = casDuplicateIndices(rows);
  const refs = rows.map((row, i) => casSourceRef(scheme, row, indices[i]));
  const statements: Stmt[] = rows.map((row, i) => ({
    sql: INSERT_ROW,
    params: [
      instrumentId,
      memberId,
      scheme.folio,
      row.date,
      row.type,
      row.units,
      row.price,
      row.type === "bonus" ? 0 : rupeesToPaise(row.amount),
      row.description,
      refs[i],
    ],
  }));
  rows.forEach((row, i) => {
    // A copy stored before bonuses were written without their amount is mended.
    if (row.type === "bonus" && row.amount !== 0) {
      statements.push({ sql: "UPDATE transactions SET amount_minor = 0 WHERE source_ref = ? AND type = 'bonus' AND source = 'cas'", params: [refs[i]] });
    }
  });
  if (scheme.nav != null && scheme.navDate) statements.push({ sql: INSERT_PRICE, params: [instrumentId, scheme.navDate, scheme.nav] });
  if (scheme.folio && scheme.isin) {
    statements.push({ sql: UPSERT_FOLIO, params: [scheme.folio, scheme.isin, memberId, JSON.stringify(scheme.nominees), scheme.registrar] });
  }
  return { statements, inserts: rows.length };
}

/**
 * Imports the chosen schemes for the member, each in a batch of its own: a
 * failing scheme rolls back alone and ends the import with its error, with
 * no `imports` row; the schemes before it stay, and a second import adds
 * only what is missing.
 */
export async function importCas(statement: CasStatement, memberId: number, schemes: readonly CasScheme[], fileName: string): Promise<CasImportSummary> {
  try {
    await syncAmfi(false);
  } catch {
    // An old scheme list still links most funds; the rest link by name later.
  }
  const summary = emptyCasSummary();
  for (const scheme of schemes) {
    const instrumentId = await instrumentForCasScheme(scheme);
    const rows = await rowsToWrite(scheme, statement.period.from, instrumentId, memberId);
    const { statements, inserts } = schemeStatements(scheme, rows, instrumentId, memberId);
    const results = await dbBatch(statements);
    const inserted = results.slice(0, inserts).reduce((sum, result) => sum + result.changes, 0);
    summary.inserted += inserted;
    // Rows left out because the ledger holds them count as already there.
    summary.skipped += casRowsWithOpening(scheme, statement.period.from).length - inserted;
    summary.schemes += 1;

    const instrument = await dbFirst<{ symbol: string | null; amfi_code: string | null }>("SELECT symbol, kind, amfi_code FROM instruments WHERE id=?", [
      instrumentId,
    ]);
    if (!instrument?.symbol && !instrument?.amfi_code) summary.unpriced.push(scheme.name);
    await matchCasSips(instrumentId, memberId, scheme, statement.period, summary);
  }
  const stored: CasImportSummary = { ...summary, period: statement.period, on: today() };
  await dbExecute("INSERT INTO imports(file_name, format, investor, stats) VALUES (?,?,?,?)", [
    fileName,
    statement.format,
    statement.investor.name ?? statement.investor.pan ?? null,
    JSON.stringify(stored),
  ]);
  return stored;
}
