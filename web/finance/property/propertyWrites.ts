// Every write to a property's entries and valuations. Each ends by bringing
// the property asset's summary up to date; callers invalidate cached reads.
//
// A change to an entry's data (a month corrected, an amount changed) is
// applied to the entry as stored now, never to the copy the page read: two
// windows on one property would otherwise each write back the other's
// change away.
import { dbBatch, dbExecute, dbFirst, type SqlValue, type Stmt } from "../../data";
import { isRecurringEntry } from "./propertyEntries";
import { propertyEntryFromRow } from "./propertyParts";
import { syncPropertySummary } from "./propertySummary";
import type { PropertyEntry } from "./propertyTypes";

export type PropertyEntryInput = Omit<PropertyEntry, "id" | "data"> & { id?: number | null; data?: PropertyEntry["data"] };

const orNull = (value: string | null | undefined) => (value ? value : null);

/** The entry's data as stored now. Throws when the entry is gone (deleted in another window). */
async function storedEntryData(entryId: number): Promise<PropertyEntry["data"]> {
  const row = await dbFirst<PropertyEntry & { data: unknown }>("SELECT * FROM property_entries WHERE id = ?", [entryId]);
  if (!row) throw new Error("This cost isn't in your ledger any more.");
  return propertyEntryFromRow(row).data;
}

/**
 * Adds an entry, or rewrites one. An edit's month corrections are the stored
 * ones, whatever `entry.data` holds: the edit writes only its own changes.
 */
export async function savePropertyEntry(entry: PropertyEntryInput): Promise<void> {
  const recurring = isRecurringEntry(entry);
  const data = recurring && entry.id ? { ...entry.data, changes: entry.data?.changes ?? [], overrides: (await storedEntryData(entry.id)).overrides } : entry.data;
  const values: SqlValue[] = [
    entry.date,
    entry.kind,
    entry.amount as SqlValue,
    orNull(entry.frequency),
    orNull(entry.end_date),
    orNull(entry.note),
    recurring ? JSON.stringify(data ?? { changes: [], overrides: {} }) : "{}",
  ];
  if (entry.id) {
    await dbExecute("UPDATE property_entries SET date=?, kind=?, amount=?, frequency=?, end_date=?, note=?, data=? WHERE id=?", [
      ...values,
      entry.id,
    ]);
  } else {
    await dbExecute(
      "INSERT INTO property_entries(date, kind, amount, frequency, end_date, note, data, asset_id) VALUES (?,?,?,?,?,?,?,?)",
      [...values, entry.asset_id],
    );
  }
  await syncPropertySummary(entry.asset_id);
}

type EntryRef = Pick<PropertyEntry, "id" | "asset_id">;

async function changeEntryData(entry: EntryRef, change: (stored: PropertyEntry["data"]) => PropertyEntry["data"]): Promise<void> {
  const data = change(await storedEntryData(entry.id));
  await dbExecute("UPDATE property_entries SET data = ? WHERE id = ?", [JSON.stringify(data), entry.id]);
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
  await dbExecute("UPDATE property_entries SET end_date = ? WHERE id = ?", [date, entry.id]);
  await syncPropertySummary(entry.asset_id);
}

export async function deletePropertyEntry(entryId: number, assetId: number): Promise<void> {
  await dbExecute("DELETE FROM property_entries WHERE id = ?", [entryId]);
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

export async function deletePropertyValue(assetId: number, date: string): Promise<void> {
  await dbExecute("DELETE FROM property_values WHERE asset_id = ? AND date = ?", [assetId, date]);
  await syncPropertySummary(assetId);
}

const deleteSale: (assetId: number) => Stmt = (assetId) => ({
  sql: "DELETE FROM property_entries WHERE asset_id = ? AND kind IN ('sale', 'sale_cost')",
  params: [assetId],
});

/** Replaces the recorded sale. */
export async function recordPropertySale(
  assetId: number,
  sale: { date: string; price: number; costs: number; note?: string | null },
): Promise<void> {
  const statements: Stmt[] = [
    deleteSale(assetId),
    {
      sql: "INSERT INTO property_entries(asset_id, date, kind, amount, note) VALUES (?,?,?,?,?)",
      params: [assetId, sale.date, "sale", sale.price, orNull(sale.note)],
    },
  ];
  if (sale.costs > 0) {
    statements.push({
      sql: "INSERT INTO property_entries(asset_id, date, kind, amount) VALUES (?,?,?,?)",
      params: [assetId, sale.date, "sale_cost", sale.costs],
    });
  }
  await dbBatch(statements);
  await syncPropertySummary(assetId);
}

export async function undoPropertySale(assetId: number): Promise<void> {
  const { sql, params } = deleteSale(assetId);
  await dbExecute(sql, params);
  await syncPropertySummary(assetId);
}
