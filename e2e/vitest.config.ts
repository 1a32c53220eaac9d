import { defineConfig } from "vitest/config";

// Browser tests: the real window driven by WebKitWebDriver, and the page in
// Chromium against the development host. Each test file starts its own
// processes, so files run one at a time to keep the machine calm.
export default defineConfig({
  test: {
    include: ["e2e/**/*.test.ts"],
    environment: "node",
    fileParallelism: false,
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
