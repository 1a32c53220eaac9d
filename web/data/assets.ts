import { isJsonObject, type JsonObject } from "./json";
import { changeRecord, deleteRecord, editRecord, editRecordAs } from "./recordEdit";
import { saveById } from "./saveById";
import { dbQuery, type SqlValue } from "./sql";

export type Asset = {
  id: number;
  /** null: held jointly by the whole family. */
  member_id: number | null;
  type: string;
  name: string;
  institution: string | null;
  currency: string;
  /** JSON object text; its keys depend on `type`. */
  data: string;
  nominee: string | null;
  maturity_date: string | null;
  is_closed: number;
  notes: string | null;
  created_at: string;
  updated_at: string;
};

export type AssetInput = {
  id?: number | null;
  member_id: number | null;
  type: string;
  name: string;
  institution?: string | null;
  currency?: string | null;
  data: JsonObject;
  nominee?: string | null;
  notes?: string | null;
  is_closed?: number | boolean | null;
};

/** An asset's columns as a change reads and sets them, `data` as its object. */
export type AssetColumns = Omit<Asset, "data"> & { data: JsonObject };

export function listAssets(): Promise<Asset[]> {
  return dbQuery<Asset>("SELECT * FROM assets ORDER BY is_closed, id");
}

/** The row's columns as `input` writes them, `data` as its object. */
function assetColumns(asset: AssetInput): JsonObject {
  return {
    member_id: asset.member_id,
    type: asset.type,
    name: asset.name,
    institution: asset.institution ?? null,
    currency: asset.currency ?? "INR",
    data: asset.data,
    nominee: asset.nominee ?? null,
    notes: asset.notes ?? null,
    is_closed: Number(asset.is_closed ?? 0),
  };
}

/**
 * Writes the whole row: a new asset, or a stored one replaced from a reading
 * of its own (an import merging a statement). Gives the asset's id. A dialog's
 * edit goes through `editAsset` instead.
 */
export function saveAsset(asset: AssetInput): Promise<number> {
  const columns = assetColumns(asset);
  const names = Object.keys(columns);
  const values = Object.values(columns).map((value) => (isJsonObject(value) ? JSON.stringify(value) : value) as SqlValue);
  return saveById(
    asset.id,
    {
      sql: `UPDATE assets SET ${names.map((name) => `${name}=?`).join(", ")}, updated_at=datetime('now') WHERE id=?`,
      params: [...values, asset.id ?? null],
    },
    { sql: `INSERT INTO assets(${names.join(", ")}) VALUES (${names.map(() => "?").join(",")})`, params: values },
  );
}

/**
 * Saves an edit of the asset `opened` (the row as the dialog read it):
 * what changed from `before` to `after` is laid onto the row as stored now.
 */
export function editAsset(opened: Asset, before: AssetInput, after: AssetInput): Promise<void> {
  return editRecord("assets", opened, assetColumns(before), assetColumns(after));
}

/**
 * Saves a change worked out on the asset as the dialog read it, onto the
 * asset as stored now; `change` gives the columns it sets. `rule` is asked
 * of the asset as it would be written and refuses with its sentence.
 */
export function editAssetAs(opened: Asset, change: (opened: AssetColumns) => Partial<AssetColumns>, rule?: (merged: AssetColumns) => string | null): Promise<void> {
  return editRecordAs("assets", opened, (fields) => change(fields as AssetColumns), { rule: rule && ((merged) => rule(merged as AssetColumns)) });
}

/** Applies a change to the asset as stored now; `change` gives the columns it sets, `data` as its object. */
export function changeAsset(id: number, change: (stored: AssetColumns) => Partial<AssetColumns>): Promise<void> {
  return changeRecord("assets", id, (stored) => change(stored as AssetColumns));
}

/** Its property entries and valuations go with it; its documents stay, unlinked. */
export function deleteAsset(id: number): Promise<void> {
  return deleteRecord("assets", id);
}
