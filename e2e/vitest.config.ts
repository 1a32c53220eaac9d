import { defineConfig } from "vitest/config";

// Browser tests: the real window driven by WebKitWebDriver, and the page in
// Chromium against the development host. Each test file starts its own
// processes (a host on a free port, a fresh data folder, its own browser or
// X display), so two files run side by side: the suite takes half the time,
// and each test waits for conditions, never for a time, so a busier machine
// only makes it slower. More than two would crowd a two-core machine.
export default defineConfig({
  test: {
    include: ["e2e/**/*.test.ts"],
    environment: "node",
    fileParallelism: true,
    maxWorkers: 2,
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
