// A backup that a lock cut off. The lock takes the page to the unlock
// screen, where a toast would be read out of place and gone before the user
// is back; the card whose backup it was says it instead once the ledger is
// open again, until that card's next backup is started.
import { api, errorMessage } from "../data";

export const BACKUP_LOCKED_FIRST = "The backup wasn't saved: the ledger was locked first.";

export type BackupPlace = "file" | "drive";

const cutOff = new Set<BackupPlace>();

export function backupWasCutOff(place: BackupPlace): boolean {
  return cutOff.has(place);
}

export function forgetBackupCutOff(place: BackupPlace): void {
  cutOff.delete(place);
}

/**
 * What a failed backup should say: nothing now when the ledger is locked by
 * the time it failed (whatever the write answered, the lock is why; the card
 * says it after unlock), else the failure's own text.
 */
export async function backupFailureText(place: BackupPlace, error: unknown): Promise<string | null> {
  const status = await api.status().catch(() => null);
  if (status && !status.unlocked) {
    cutOff.add(place);
    return null;
  }
  return errorMessage(error);
}
