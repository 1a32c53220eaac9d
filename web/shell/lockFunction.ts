import { singleFlight } from "../data";

type LockSteps = {
  /** `vault_lock`; may wait up to 20 s for a Drive backup. */
  lockVault: () => Promise<unknown>;
  /** Empties the page's cache, so nothing read from the ledger outlives the lock. */
  clearCache: () => void;
  /** Reads `vault_status` again, which brings back the vault screens. */
  readStatus: () => Promise<unknown>;
};

/**
 * The gate's lock. Single-flight: the idle check fires every 15 s while an
 * earlier lock may still be waiting for its backup, and a second call shares
 * the run under way. When `vault_lock` fails the cache stays and the promise
 * rejects with its error; the page stays unlocked.
 */
export function lockFunction({ lockVault, clearCache, readStatus }: LockSteps): () => Promise<void> {
  return singleFlight(async () => {
    await lockVault();
    clearCache();
    await readStatus();
  });
}
