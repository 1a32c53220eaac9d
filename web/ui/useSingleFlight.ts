import { useCallback, useRef, useState } from "react";

export type SingleFlight = {
  /** True while a run is under way (for busy buttons); trails `isRunning` by one render. */
  pending: boolean;
  /** True from the moment a run starts: the guard, read at once, before React re-renders. */
  isRunning: () => boolean;
  /**
   * Runs `work` unless a run is under way, in which case it does nothing and
   * answers false. A second Enter or click that lands before the first one's
   * busy state has rendered is turned away here, not by a disabled button.
   * What `work` throws is thrown on to the caller once the guard is released.
   */
  run: (work: () => unknown) => Promise<boolean>;
};

export function useSingleFlight(): SingleFlight {
  const running = useRef(false);
  const [pending, setPending] = useState(false);
  const run = useCallback(async (work: () => unknown) => {
    if (running.current) return false;
    running.current = true;
    setPending(true);
    try {
      await work();
      return true;
    } finally {
      running.current = false;
      setPending(false);
    }
  }, []);
  const isRunning = useCallback(() => running.current, []);
  return { pending, isRunning, run };
}
