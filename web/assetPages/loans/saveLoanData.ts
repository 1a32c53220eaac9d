import { type Asset, type JsonObject, saveAsset } from "../../data";
import { assetRowFields, parseAssetData } from "../assetRecord";

/** Rewrites the loan's data from what is stored now, leaving it open or closed as it was. */
export function saveLoanData(row: Asset, change: (stored: JsonObject) => JsonObject): Promise<number> {
  return saveAsset({ ...assetRowFields(row), data: change(parseAssetData(row)), is_closed: row.is_closed ? 1 : 0 });
}
