import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";
import { WAIT_MS } from "./support/deadline.ts";
import { LongFilesFirst } from "./support/longFilesFirst.ts";

// Browser tests: the real window driven by WebKitWebDriver, and the page in
// Chromium against the development host. Each test file starts its own
// processes (a host on a free port, a fresh data folder, its own browser or
// X display), so files run side by side, and each test waits for conditions,
// never for a time, so a busier machine only makes it slower. A file keeps a
// browser and a host busy, about two cores: two files on a two-core machine,
// up to four where there are cores for them.
export default defineConfig({
  test: {
    include: ["e2e/**/*.test.ts"],
    environment: "node",
    fileParallelism: true,
    maxWorkers: Math.min(4, Math.max(2, Math.floor(availableParallelism() / 2))),
    sequence: { sequencer: LongFilesFirst },
    testTimeout: 120_000,
    hookTimeout: 120_000,
    expect: { poll: { timeout: WAIT_MS } },
  },
});
