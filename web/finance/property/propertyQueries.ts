// Cached reads behind the property pages.
import { useQuery } from "@tanstack/react-query";
import { dbFirst, dbQuery, parseJsonObject, type JsonObject, type Row } from "../../data";
import { emptyPropertyParts, loadPropertyParts, type PropertyParts } from "./propertyParts";

export type PropertyDetail = { asset: Row & { data: string }; data: JsonObject; parts: PropertyParts; docs: Row[] };

export async function loadPropertyDetail(id: number): Promise<PropertyDetail | null> {
  const [asset, parts, docs] = await Promise.all([
    dbFirst<Row & { data: string }>("SELECT * FROM assets WHERE id = ?", [id]),
    loadPropertyParts(),
    dbQuery("SELECT * FROM documents WHERE asset_id = ? ORDER BY created_at DESC", [id]),
  ]);
  if (!asset) return null;
  return { asset, data: parseJsonObject(asset.data), parts: parts.get(id) ?? emptyPropertyParts(), docs };
}

/** One property with its parts and documents, or null when it is gone. */
export function usePropertyDetail(id: number) {
  return useQuery({ queryKey: ["property", id], queryFn: () => loadPropertyDetail(id) });
}

export type PropertyListItem = { id: number; name: string; member_id: number | null };

export function loadPropertyList(): Promise<PropertyListItem[]> {
  return dbQuery<PropertyListItem>("SELECT id, name, member_id FROM assets WHERE type = 'real_estate' ORDER BY name");
}

/** Every property, by name, for the pickers that link a loan or a rent to one. */
export function usePropertyList() {
  return useQuery({ queryKey: ["properties"], queryFn: loadPropertyList });
}
