// Reading every property's records at once: entries, valuations, and the
// loans and rents linked to it through `property_id` in their data.
import { dbQuery, isJsonObject, parseJsonObject } from "../../data";
import { incomeFromRow, type IncomeRecord, type IncomeRow } from "../income";
import { type StoredData, toNumber } from "../maths";
import type { PropertyEntry, PropertyEntryData, PropertyValuation } from "./propertyTypes";

export type LinkedLoan = { id: number; name: string; data: StoredData };

export type PropertyParts = {
  entries: PropertyEntry[];
  values: PropertyValuation[];
  loans: LinkedLoan[];
  rents: IncomeRecord[];
};

export function emptyPropertyParts(): PropertyParts {
  return { entries: [], values: [], loans: [], rents: [] };
}

type EntryRow = Omit<PropertyEntry, "data"> & { data: unknown };

/** The row with its `data` reduced to the changes and overrides it may hold. */
export function propertyEntryFromRow(row: EntryRow): PropertyEntry {
  const raw = typeof row.data === "string" ? parseJsonObject(row.data) : isJsonObject(row.data) ? row.data : {};
  const data: PropertyEntryData = {
    changes: Array.isArray(raw.changes) ? raw.changes : [],
    overrides: isJsonObject(raw.overrides) ? raw.overrides : {},
  };
  return { ...row, data };
}

type AssetRow = { id: number; name: string; data: string };

/** Property asset id → its parts. Closed loans and income rows of every kind are included. */
export async function loadPropertyParts(): Promise<Map<number, PropertyParts>> {
  const [entries, values, loans, incomes] = await Promise.all([
    dbQuery<EntryRow>("SELECT * FROM property_entries ORDER BY date, id"),
    dbQuery<PropertyValuation>("SELECT * FROM property_values ORDER BY date"),
    dbQuery<AssetRow>("SELECT * FROM assets WHERE type = 'loan' AND json_extract(data, '$.property_id') IS NOT NULL"),
    dbQuery<IncomeRow>("SELECT * FROM income WHERE json_extract(data, '$.property_id') IS NOT NULL"),
  ]);
  const parts = new Map<number, PropertyParts>();
  const partsOf = (id: number) => {
    let found = parts.get(id);
    if (!found) parts.set(id, (found = emptyPropertyParts()));
    return found;
  };
  for (const row of entries) partsOf(row.asset_id).entries.push(propertyEntryFromRow(row));
  for (const row of values) partsOf(row.asset_id).values.push(row);
  for (const row of loans) {
    const data = parseJsonObject(row.data);
    partsOf(toNumber(data.property_id)).loans.push({ id: row.id, name: row.name, data });
  }
  for (const row of incomes) {
    const record = incomeFromRow(row);
    partsOf(toNumber(record.meta.property_id)).rents.push(record);
  }
  return parts;
}
