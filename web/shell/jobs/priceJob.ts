// The background price run: prices first, then the month-end history, each
// marking the portfolio's reads stale when it changed something.
import { updateHistoryIfDue } from "../../finance";
import { refreshPrices } from "../../market";

/**
 * Runs once at once and then every `periodMinutes`. `markStale` is called only
 * while the job is running (not after the returned stop), so a run in flight
 * when the ledger locks leaves the emptied cache alone. Failures of either
 * step are swallowed: the next period tries again.
 */
export function startPriceJob(periodMinutes: number, markStale: () => void): () => void {
  let stopped = false;
  const run = async () => {
    const refreshed = await refreshPrices().then(
      () => true,
      () => false,
    );
    if (stopped) return;
    if (refreshed) markStale();
    const history = await updateHistoryIfDue().catch(() => null);
    if (!stopped && history) markStale();
  };
  void run();
  const timer = setInterval(() => void run(), periodMinutes * 60_000);
  return () => {
    stopped = true;
    clearInterval(timer);
  };
}
