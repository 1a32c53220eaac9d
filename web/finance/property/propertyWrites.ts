// Every write to a property's entries and valuations. Each ends by bringing
// the property asset's summary up to date; callers invalidate cached reads.
import { dbBatch, dbExecute, type SqlValue, type Stmt } from "../../data";
import { isRecurringEntry } from "./propertyEntries";
import { syncPropertySummary } from "./propertySummary";
import type { PropertyEntry } from "./propertyTypes";

export type PropertyEntryInput = Omit<PropertyEntry, "id" | "data"> & { id?: number | null; data?: PropertyEntry["data"] };

const orNull = (value: string | null | undefined) => (value ? value : null);

export async function savePropertyEntry(entry: PropertyEntryInput): Promise<void> {
  const values: SqlValue[] = [
    entry.date,
    entry.kind,
    entry.amount as SqlValue,
    orNull(entry.frequency),
    orNull(entry.end_date),
    orNull(entry.note),
    isRecurringEntry(entry) ? JSON.stringify(entry.data ?? { changes: [], overrides: {} }) : "{}",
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

async function writeEntryData(entry: PropertyEntry, data: PropertyEntry["data"]): Promise<void> {
  await dbExecute("UPDATE property_entries SET data = ? WHERE id = ?", [JSON.stringify(data), entry.id]);
  await syncPropertySummary(entry.asset_id);
}

/** Sets one month's amount ("YYYY-MM"; 0 skips the month), or clears it with null. */
export async function setEntryOverride(entry: PropertyEntry, month: string, amount: number | null): Promise<void> {
  const overrides = { ...entry.data.overrides };
  if (amount === null) delete overrides[month];
  else overrides[month] = amount;
  await writeEntryData(entry, { ...entry.data, overrides });
}

/** The amount from a date on; a change of the same date is replaced. */
export async function addEntryChange(entry: PropertyEntry, from: string, amount: number): Promise<void> {
  const changes = [...entry.data.changes.filter((change) => change.from !== from), { from, amount }].sort((a, b) =>
    (a.from ?? "") < (b.from ?? "") ? -1 : (a.from ?? "") > (b.from ?? "") ? 1 : 0,
  );
  await writeEntryData(entry, { ...entry.data, changes });
}

export async function endPropertyEntry(entry: PropertyEntry, date: string): Promise<void> {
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
