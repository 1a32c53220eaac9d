import { type JsonObject, saveAsset } from "../../data";
import { assetRowFields, parseAssetData } from "../assetRecord";
import { readStoredAsset } from "../storedAssetRow";

/**
 * Applies `change` to the loan as it is stored now, not to the page's copy,
 * so that a change recorded meanwhile in another window stays: the row is
 * read, changed and written back whole in one statement, open or closed as stored.
 */
export async function saveLoanData(loanId: number, change: (stored: JsonObject) => JsonObject): Promise<number> {
  const row = await readStoredAsset(loanId);
  return saveAsset({ ...assetRowFields(row), data: change(parseAssetData(row)), is_closed: row.is_closed ? 1 : 0 });
}

/** What a loan's change dialog saves with: the change applied to the stored loan, then `onSaved` with the toast text. */
export function loanChangeWriter(loanId: number, onSaved: (done: string) => void) {
  return async (change: (stored: JsonObject) => JsonObject, done: string): Promise<void> => {
    await saveLoanData(loanId, change);
    onSaved(done);
  };
}
