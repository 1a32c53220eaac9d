import { configDefaults, defineConfig } from "vitest/config";

// Page tests live beside their code as *.test.ts(x). Browser tests under e2e/
// have their own configuration.
//
// Every page test runs in the household's own zone (India, no daylight
// saving). The date-heavy code (formatters, the finance engine and the
// statement readers) runs a second time in a zone with daylight saving, where a day is not always 24
// hours long, so that local-midnight arithmetic cannot drift unseen. Tests
// against a real ledger (*.ledger.test.ts) run once: they check SQL, not dates.
export default defineConfig({
  test: {
    environment: "node",
    setupFiles: ["web/testing/pageTestSetup.ts"],
    testTimeout: 30_000,
    // Ledger tests create a vault (Argon2, 64 MiB) in their set-up, which
    // takes seconds on a loaded machine.
    hookTimeout: 120_000,
    projects: [
      {
        extends: true,
        test: { name: "page", include: ["web/**/*.test.{ts,tsx}"], env: { TZ: "Asia/Kolkata" } },
      },
      {
        extends: true,
        test: {
          name: "page-dst",
          include: ["web/format/**/*.test.ts", "web/finance/**/*.test.ts", "web/imports/**/*.test.ts"],
          exclude: [...configDefaults.exclude, "**/*.ledger.test.ts"],
          env: { TZ: "America/New_York" },
        },
      },
    ],
  },
});
