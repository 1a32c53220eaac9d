import type { JsonObject } from "./json";
import { saveById } from "./saveById";
import { dbExecute, dbQuery, type SqlValue } from "./sql";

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

export function listAssets(): Promise<Asset[]> {
  return dbQuery<Asset>("SELECT * FROM assets ORDER BY is_closed, id");
}

/** Gives the asset's id. */
export function saveAsset(asset: AssetInput): Promise<number> {
  const values: SqlValue[] = [
    asset.member_id,
    asset.type,
    asset.name,
    asset.institution ?? null,
    asset.currency ?? "INR",
    JSON.stringify(asset.data),
    asset.nominee ?? null,
    asset.notes ?? null,
    asset.is_closed ?? 0,
  ];
  return saveById(
    asset.id,
    {
      sql:
        "UPDATE assets SET member_id=?, type=?, name=?, institution=?, currency=?, data=?, nominee=?, notes=?, " +
        "is_closed=?, updated_at=datetime('now') WHERE id=?",
      params: [...values, asset.id ?? null],
    },
    {
      sql:
        "INSERT INTO assets(member_id, type, name, institution, currency, data, nominee, notes, is_closed) " +
        "VALUES (?,?,?,?,?,?,?,?,?)",
      params: values,
    },
  );
}

/** Its property entries and valuations go with it; its documents stay, unlinked. */
export async function deleteAsset(id: number): Promise<void> {
  await dbExecute("DELETE FROM assets WHERE id=?", [id]);
}
