import { defineConfig } from "vitest/config";

// Page tests live beside their code as *.test.ts(x). Browser tests under e2e/
// have their own configuration.
export default defineConfig({
  test: {
    include: ["web/**/*.test.{ts,tsx}"],
    environment: "node",
    testTimeout: 30_000,
  },
});
