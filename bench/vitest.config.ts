import { defineConfig } from "vitest/config";

// Benchmarks run only on request (`npm run bench:portfolio`), never with the
// test suite: their figures depend on the machine. `--expose-gc` lets them
// measure what stays in memory; node 20 has its WebSocket only behind a flag.
export default defineConfig({
  test: {
    include: ["bench/**/*.run.ts"],
    environment: "node",
    pool: "forks",
    execArgv: ["--expose-gc", "--experimental-websocket"],
    testTimeout: 900_000,
    hookTimeout: 300_000,
    env: { TZ: "Asia/Kolkata" },
  },
});
