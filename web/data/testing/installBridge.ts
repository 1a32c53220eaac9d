// Puts a bridge where the page looks for it. Under vitest's node environment
// there is no window at all, so one is made and taken away again.
import type { Bridge } from "../ipc";

/** Installs the bridge as `window.__CORVANE__`; the returned function restores what was there. */
export function installBridge(bridge: Bridge): () => void {
  const scope = globalThis as { window?: { __CORVANE__?: Bridge } };
  const madeWindow = scope.window === undefined;
  const target = (scope.window ??= {});
  const previous = target.__CORVANE__;
  target.__CORVANE__ = bridge;
  return () => {
    if (madeWindow) delete scope.window;
    else target.__CORVANE__ = previous;
  };
}

/** Dialog answers for tests: each call takes the next queued path; an empty queue is a cancel. */
export function dialogQueue(): { answers: (string | null)[]; next(): Promise<string | null> } {
  const answers: (string | null)[] = [];
  return { answers, next: async () => answers.shift() ?? null };
}
