import { type Asset, dbFirst } from "../data";

/**
 * The asset's row as stored now. A page that re-saves an asset builds the
 * write on this, not on the copy it read when it drew: another window may
 * have saved a change since, and a write from the old copy would undo it.
 * Throws when the asset is gone.
 */
export async function readStoredAsset(id: number): Promise<Asset> {
  const row = await dbFirst<Asset>("SELECT * FROM assets WHERE id = ?", [id]);
  if (!row) throw new Error("This isn't in your ledger any more.");
  return row;
}
