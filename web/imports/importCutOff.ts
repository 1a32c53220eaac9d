// A statement import that a lock cut off. The lock takes the page to the
// unlock screen, so the import page says it once the ledger is open again,
// until the next file is chosen. The import is one transaction: cut off, it
// wrote nothing.
import { api, errorMessage } from "../data";

export const IMPORT_LOCKED_FIRST = "The statement wasn't imported: the ledger was locked first. Import it again.";

let cutOff = false;

export const importWasCutOff = () => cutOff;

export function forgetImportCutOff(): void {
  cutOff = false;
}

/**
 * What a failed import should say: nothing now when the ledger is locked by
 * the time it failed (the page says it after unlock), else the failure's
 * own text.
 */
export async function importFailureText(error: unknown): Promise<string | null> {
  const status = await api.status().catch(() => null);
  if (status && !status.unlocked) {
    cutOff = true;
    return null;
  }
  return errorMessage(error);
}
