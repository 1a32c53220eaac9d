/**
 * Wraps a job so that at most one run of it exists: a call made while a run
 * is under way gets that run's promise, whatever arguments it passed. The
 * slot is cleared when the run settles, either way, so a failed run never
 * blocks the next one.
 */
export function singleFlight<Args extends unknown[], T>(job: (...args: Args) => Promise<T>): (...args: Args) => Promise<T> {
  let running: Promise<T> | null = null;
  return (...args) => {
    if (running) return running;
    const run = job(...args).finally(() => {
      running = null;
    });
    running = run;
    return run;
  };
}
