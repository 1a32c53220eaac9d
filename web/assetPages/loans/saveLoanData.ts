import { changeAsset, type JsonObject } from "../../data";

/**
 * Applies `change` to the loan's data as it is stored now, not to the page's
 * copy, so that a change recorded meanwhile in another window stays.
 */
export function saveLoanData(loanId: number, change: (stored: JsonObject) => JsonObject): Promise<void> {
  return changeAsset(loanId, ({ data }) => ({ data: change(data) }));
}

/** What a loan's change dialog saves with: the change applied to the stored loan, then `onSaved` with the toast text. */
export function loanChangeWriter(loanId: number, onSaved: (done: string) => void) {
  return async (change: (stored: JsonObject) => JsonObject, done: string): Promise<void> => {
    await saveLoanData(loanId, change);
    onSaved(done);
  };
}
