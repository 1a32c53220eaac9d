// Starts what a test file needs once, before its first test. A start that
// fails fails every test with its reason, instead of leaving them skipped.
import { beforeAll, beforeEach } from "vitest";

export function startOnce(startup: () => Promise<void>): void {
  let started: Promise<void>;
  beforeAll(() => {
    started = startup();
    started.catch(() => {}); // reported by each test
  });
  beforeEach(async () => {
    await started;
  });
}
