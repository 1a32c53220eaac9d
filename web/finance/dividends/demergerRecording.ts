// Writing a demerger into the ledger, and remembering the suggestions the
// user dismissed.
import { dbBatch, dbExecute, dbFirst, getSetting, parseJsonList, setSetting, type Stmt } from "../../data";
import { rupeesToPaise } from "../../format";
import { demergerKey, demergerRows, type Demerger, type DemergerEntitlement } from "./demergers";

const dismissedSetting = "demergers_dismissed";

export async function dismissedDemergers(): Promise<Set<string>> {
  const keys = parseJsonList(await getSetting(dismissedSetting));
  return new Set(keys.filter((key): key is string => typeof key === "string"));
}

export async function dismissDemerger(demerger: Demerger, instrumentId: number, memberId: number): Promise<void> {
  const keys = await dismissedDemergers();
  keys.add(demergerKey(demerger, instrumentId, memberId));
  await setSetting(dismissedSetting, JSON.stringify([...keys]));
}

/** The child company's instrument: found by ISIN (else symbol), or added as an NSE share. */
export async function childInstrumentFor(demerger: Demerger): Promise<number> {
  const { isin, symbol, name } = demerger.child;
  const found = await dbFirst<{ id: number }>(
    "SELECT id FROM instruments WHERE isin = ? OR symbol = ? ORDER BY isin = ? DESC LIMIT 1",
    [isin, symbol, isin],
  );
  if (found) return found.id;
  await dbExecute(
    "INSERT INTO instruments(kind, name, isin, symbol, exchange, currency, country) VALUES ('stock', ?, ?, ?, 'NSE', 'INR', 'IN')",
    [name, isin, symbol],
  );
  const added = await dbFirst<{ id: number }>("SELECT id FROM instruments WHERE isin = ?", [isin]);
  if (!added) throw new Error(`The new instrument for ${name} could not be read back.`);
  return added.id;
}

export type ListingPrice = { date: string; close: number; prevClose: number | null };

/**
 * Records the demerger for one holding in one transaction: the parent's
 * cost moves out and the child's lots arrive with their purchase dates.
 * Gives the child's instrument id.
 */
export async function recordDemerger(
  parent: { id: number },
  memberId: number,
  demerger: Demerger,
  entitlement: DemergerEntitlement,
  listing: ListingPrice | null,
): Promise<number> {
  const childId = await childInstrumentFor(demerger);
  const statements: Stmt[] = demergerRows(entitlement, demerger).map((row) => ({
    sql:
      "INSERT INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, acquired) " +
      "VALUES (?,?,?,?,?,?,?,?,?, 'demerger', ?)",
    params: [
      row.side === "parent" ? parent.id : childId,
      memberId,
      row.folio,
      row.date,
      row.type,
      row.units,
      row.price,
      rupeesToPaise(row.amount),
      row.note,
      row.acquired,
    ],
  }));
  if (listing) {
    statements.push({
      sql:
        "INSERT OR IGNORE INTO prices(instrument_id, date, close, prev_close, source, fetched_at) " +
        "VALUES (?,?,?,?, 'Yahoo', datetime('now'))",
      params: [childId, listing.date, listing.close, listing.prevClose],
    });
  }
  await dbBatch(statements);
  return childId;
}
