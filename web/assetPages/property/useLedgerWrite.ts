import { useCallback } from "react";
import { useInvalidateAll } from "../../app";
import { useToast } from "../../ui";

/**
 * Runs a write, then marks every cached read stale and toasts `done`. A failed
 * write rejects before anything is toasted, so the dialog can show its text.
 */
export function useLedgerWrite(): (write: () => Promise<unknown>, done: string) => Promise<void> {
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  return useCallback(
    async (write, done) => {
      await write();
      await invalidateAll();
      toast(done);
    },
    [invalidateAll, toast],
  );
}
