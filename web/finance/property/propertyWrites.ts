// Every write to a property's entries and valuations. Each ends by bringing
// the property asset's summary up to date; callers invalidate cached reads.
//
// A change to an entry (a month corrected, an amount changed) is applied to
// the entry as stored now, never to the copy the page read: two windows on
// one property would otherwise each write back the other's change away.
import {
  CHANGED_ELSEWHERE,
  changeRecord,
  dbBatch,
  dbExecute,
  dbFirst,
  deleteRecord,
  editRecord,
  expectOneRow,
  isJsonObject,
  type JsonObject,
  type SqlValue,
  type Stmt,
} from "../../data";
import { isRecurringEntry } from "./propertyEntries";
import { propertyEntryFromRow } from "./propertyParts";
import { syncPropertySummary } from "./propertySummary";
import type { PropertyEntry } from "./propertyTypes";

export type PropertyEntryInput = Omit<PropertyEntry, "id" | "data"> & { id?: number | null; data?: PropertyEntry["data"] };

const orNull = (value: string | null | undefined) => (value ? value : null);

function entryColumns(entry: PropertyEntryInput): JsonObject {
  return {
    date: entry.date,
    kind: entry.kind,
    amount: entry.amount,
    frequency: orNull(entry.frequency),
    end_date: orNull(entry.end_date),
    note: orNull(entry.note),
    data: isRecurringEntry(entry) ? (entry.data ?? { changes: [], overrides: {} }) : {},
  };
}

/** Adds an entry; refused with CHANGED_ELSEWHERE, adding none, when the property was deleted meanwhile. */
export async function savePropertyEntry(entry: PropertyEntryInput): Promise<void> {
  const columns = entryColumns(entry);
  expectOneRow(
    await dbExecute(
      "INSERT INTO property_entries(date, kind, amount, frequency, end_date, note, data, asset_id) SELECT ?,?,?,?,?,?,?,? WHERE EXISTS (SELECT 1 FROM assets WHERE id = ?)",
      [...Object.values(columns).map((value) => (isJsonObject(value) ? JSON.stringify(value) : value) as SqlValue), entry.asset_id, entry.asset_id],
    ),
  );
  await syncPropertySummary(entry.asset_id);
}

/**
 * Saves an edit of the entry `opened` (as the dialog read it): what changed
 * from `before` to `after` is laid onto the entry as stored now, so a month
 * corrected meanwhile in another window stays.
 */
export async function editPropertyEntry(opened: PropertyEntry, before: PropertyEntryInput, after: PropertyEntryInput): Promise<void> {
  await editRecord("property_entries", opened, entryColumns(before), entryColumns(after));
  await syncPropertySummary(opened.asset_id);
}

type EntryRef = Pick<PropertyEntry, "id" | "asset_id">;

async function changeEntryData(entry: EntryRef, change: (stored: PropertyEntry["data"]) => PropertyEntry["data"]): Promise<void> {
  await changeRecord("property_entries", entry.id, (stored) => ({ data: change(propertyEntryFromRow({ ...(stored as PropertyEntry), data: stored.data }).data) }));
  await syncPropertySummary(entry.asset_id);
}

/** Sets one month's amount ("YYYY-MM"; 0 skips the month), or clears it with null. */
export async function setEntryOverride(entry: EntryRef, month: string, amount: number | null): Promise<void> {
  await changeEntryData(entry, (stored) => {
    const overrides = { ...stored.overrides };
    if (amount === null) delete overrides[month];
    else overrides[month] = amount;
    return { ...stored, overrides };
  });
}

/** The amount from a date on; a change of the same date is replaced. */
export async function addEntryChange(entry: EntryRef, from: string, amount: number): Promise<void> {
  await changeEntryData(entry, (stored) => {
    const changes = [...stored.changes.filter((change) => change.from !== from), { from, amount }].sort((a, b) =>
      (a.from ?? "") < (b.from ?? "") ? -1 : (a.from ?? "") > (b.from ?? "") ? 1 : 0,
    );
    return { ...stored, changes };
  });
}

export async function endPropertyEntry(entry: EntryRef, date: string): Promise<void> {
  await changeRecord("property_entries", entry.id, () => ({ end_date: date }));
  await syncPropertySummary(entry.asset_id);
}

export async function deletePropertyEntry(entryId: number, assetId: number): Promise<void> {
  await deleteRecord("property_entries", entryId);
  await syncPropertySummary(assetId);
}

/** Writes a valuation; `was` is its old date when it moved, and that row goes in the same transaction. */
export async function savePropertyValue(valuation: {
  asset_id: number;
  date: string;
  value: number;
  source?: string | null;
  was?: string | null;
}): Promise<void> {
  const statements: Stmt[] = [];
  if (valuation.was && valuation.was !== valuation.date) {
    statements.push({ sql: "DELETE FROM property_values WHERE asset_id = ? AND date = ?", params: [valuation.asset_id, valuation.was] });
  }
  statements.push({
    sql: "INSERT OR REPLACE INTO property_values(asset_id, date, value, source) VALUES (?,?,?,?)",
    params: [valuation.asset_id, valuation.date, valuation.value, orNull(valuation.source)],
  });
  await dbBatch(statements);
  await syncPropertySummary(valuation.asset_id);
}

type Valuation = { date: string; value: number; source: string | null };

/**
 * Saves an edit of a valuation: the fields changed from `before` (as the
 * dialog read it) to `after`, onto the valuation as stored now; moved onto a
 * date that has one, it takes that one's place. Nothing is written for no
 * change, and a valuation moved or deleted meanwhile is refused.
 */
export async function editPropertyValue(assetId: number, before: Valuation, after: Valuation): Promise<void> {
  const changed = (["date", "value", "source"] as const).filter((key) => before[key] !== after[key]);
  if (changed.length === 0) return;
  const stillValue = changed.includes("value") ? " AND value = ?" : "";
  expectOneRow(
    await dbExecute(`UPDATE OR REPLACE property_values SET ${changed.map((key) => `${key} = ?`).join(", ")} WHERE asset_id = ? AND date = ?${stillValue}`, [
      ...changed.map((key) => after[key]),
      assetId,
      before.date,
      ...(stillValue ? [before.value] : []),
    ]),
  );
  await syncPropertySummary(assetId);
}

export async function deletePropertyValue(assetId: number, date: string): Promise<void> {
  expectOneRow(await dbExecute("DELETE FROM property_values WHERE asset_id = ? AND date = ?", [assetId, date]));
  await syncPropertySummary(assetId);
}

const deleteSale: (assetId: number) => Stmt = (assetId) => ({
  sql: "DELETE FROM property_entries WHERE asset_id = ? AND kind IN ('sale', 'sale_cost')",
  params: [assetId],
});

/** What recording a sale says when one was recorded meanwhile, in another window. */
export const SALE_RECORDED_ELSEWHERE = "A sale of this property was recorded in another window. Close this dialog to see it.";

/**
 * Records the sale, with its selling costs as an entry of their own. The
 * rows go in one statement that applies only while the property is stored
 * and has no sale: a second "Record sale" never replaces the first (it is
 * refused with SALE_RECORDED_ELSEWHERE), and a property deleted meanwhile
 * gets none (CHANGED_ELSEWHERE).
 */
export async function recordPropertySale(
  assetId: number,
  sale: { date: string; price: number; costs: number; note?: string | null },
): Promise<void> {
  const rows: SqlValue[][] = [[assetId, sale.date, "sale", sale.price, orNull(sale.note)]];
  if (sale.costs > 0) rows.push([assetId, sale.date, "sale_cost", sale.costs, null]);
  const result = await dbExecute(
    "INSERT INTO property_entries(asset_id, date, kind, amount, note) " +
      `SELECT * FROM (VALUES ${rows.map(() => "(?,?,?,?,?)").join(", ")}) ` +
      "WHERE EXISTS (SELECT 1 FROM assets WHERE id = ?) AND NOT EXISTS (SELECT 1 FROM property_entries WHERE asset_id = ? AND kind = 'sale')",
    [...rows.flat(), assetId, assetId],
  );
  if (result.changes !== rows.length) {
    const stored = await dbFirst("SELECT id FROM assets WHERE id = ?", [assetId]);
    throw new Error(stored ? SALE_RECORDED_ELSEWHERE : CHANGED_ELSEWHERE);
  }
  await syncPropertySummary(assetId);
}

export async function undoPropertySale(assetId: number): Promise<void> {
  const { sql, params } = deleteSale(assetId);
  await dbExecute(sql, params);
  await syncPropertySummary(assetId);
}
