import { useCallback, useState } from "react";
import { errorMessage } from "../data";

/**
 * The one wrapper every vault action runs through: busy while it runs, the
 * error cleared at the start and set to what was thrown (a command's text, or
 * the screen's own sentence) on failure. Nothing is retried.
 */
export function useVaultAction() {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const run = useCallback(async (action: () => Promise<void>) => {
    setBusy(true);
    setError(null);
    try {
      await action();
    } catch (thrown) {
      setError(errorMessage(thrown));
    } finally {
      setBusy(false);
    }
  }, []);
  return { busy, error, setError, run };
}
