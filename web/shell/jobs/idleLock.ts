// Locks the ledger after a stretch without mouse or keyboard activity.

export const IDLE_CHECK_MS = 15_000;
const ACTIVITY_EVENTS = ["mousemove", "keydown", "mousedown", "wheel"] as const;

type ActivitySource = Pick<EventTarget, "addEventListener" | "removeEventListener">;

/**
 * Checks every 15 s and calls `lock` on the first check after `minutes` of
 * inactivity, so a lock can come up to 15 s late. Minutes that are not above
 * 0 (or not a number) never lock. The lock is asked again at each later
 * check while the idle time still exceeds the limit (a lock that failed is
 * retried; the lock function itself is single-flight). Returns the stop.
 */
export function startIdleLock(minutes: number, lock: () => void, source: ActivitySource = window): () => void {
  let lastActivity = Date.now();
  const onActivity = () => {
    lastActivity = Date.now();
  };
  for (const name of ACTIVITY_EVENTS) source.addEventListener(name, onActivity, { passive: true });
  const timer = setInterval(() => {
    if (minutes > 0 && Date.now() - lastActivity > minutes * 60_000) lock();
  }, IDLE_CHECK_MS);
  return () => {
    clearInterval(timer);
    for (const name of ACTIVITY_EVENTS) source.removeEventListener(name, onActivity);
  };
}
