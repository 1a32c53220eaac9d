// An `assets` row as the pages re-save it, and a catalog field's value as
// the detail pages show it.
import type { AssetField } from "../finance";
import { type Asset, type AssetInput, type JsonObject, parseJsonObject } from "../data";
import { formatDate, formatMoney } from "../format";

/** The row's data; an empty or broken column reads as an empty object. */
export function parseAssetData(row: Pick<Asset, "data">): JsonObject {
  return parseJsonObject(row.data);
}

/** What `saveAsset` needs besides `data` to write the row again unchanged. */
export function assetRowFields(row: Asset): Omit<AssetInput, "data" | "is_closed"> & { id: number } {
  return {
    id: row.id,
    member_id: row.member_id,
    type: row.type,
    name: row.name,
    institution: row.institution,
    currency: row.currency,
    nominee: row.nominee,
    notes: row.notes,
  };
}

export function formatFieldValue(field: AssetField, value: unknown): string {
  switch (field.kind) {
    case "money":
      return formatMoney(Number(value));
    case "date":
      return formatDate(String(value));
    case "percent":
      return `${String(value)}%`;
    case "select":
      return field.options?.find((option) => option.value === String(value))?.label ?? String(value);
    default:
      return String(value);
  }
}
