// The portfolio's speed on a family ledger of twenty years (see
// syntheticLedger.ts): (a) `computePortfolio` alone on the raw read, and
// (b) `loadPortfolio` end to end through the development host on a real
// SQLCipher ledger, as the page's central read runs. Prints milliseconds
// and memory; targets on one core: (a) under 300 ms, (b) under 1 s.
//
//   npm run bench:portfolio        (needs the development host built; set
//                                   CORVANE_DEVHOST to use another build)
import { readFileSync, readdirSync } from "node:fs";
import { test } from "vitest";
import { dbBatch } from "../web/shell/data";
import { today } from "../web/shell/format";
import { computePortfolio } from "../web/finance/computePortfolio";
import { loadPortfolio } from "../web/finance/loadPortfolio";
import { loadPortfolioData } from "../web/finance/loadPortfolioData";
import { startDevhost } from "../web/testing/devhost";
import { insertStatements, syntheticLedger } from "./syntheticLedger";

const warmUps = 3;
const runs = 10;

const megabytes = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(0)} MB`;
const collect = () => (globalThis as { gc?: () => void }).gc?.();
/** The process's peak resident memory so far. */
const peakRss = () => process.resourceUsage().maxRSS * 1024;

/** Peak resident memory of the development host serving the data folder, from /proc. */
function hostPeakRss(dataDir: string): number | null {
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(dataDir)) continue;
      const peak = /VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
      return peak ? Number(peak[1]) * 1024 : null;
    } catch {
      // The process ended while being read.
    }
  }
  return null;
}

type Timing = { median: number; min: number; max: number };

/**
 * Median of `runs` runs after `warmUps`. Each run gets a fresh input made
 * outside the clock, so nothing remembered for one read is reused by the
 * next, and starts after a full garbage collection, so it pays only for
 * its own garbage.
 */
async function timed<T>(prepare: () => Promise<T>, run: (input: T) => unknown): Promise<Timing> {
  const times: number[] = [];
  for (let i = 0; i < warmUps + runs; i++) {
    const input = await prepare();
    collect();
    const started = performance.now();
    await run(input);
    if (i >= warmUps) times.push(performance.now() - started);
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(runs / 2)], min: times[0], max: times[runs - 1] };
}

const report = (label: string, { median, min, max }: Timing, target: number) =>
  console.log(`${label}: median ${median.toFixed(1)} ms (min ${min.toFixed(1)}, max ${max.toFixed(1)}) · target ${target} ms · ${median < target ? "met" : "MISSED"}`);

test("portfolio on a twenty-year family ledger", async () => {
  const date = today();
  const startRss = peakRss();
  const host = await startDevhost();
  try {
    const ledger = syntheticLedger(date);
    for (const batch of insertStatements(ledger)) await dbBatch(batch);
    console.log(`ledger: ${Object.entries(ledger.counts).map(([table, n]) => `${table} ${n}`).join(", ")}`);
    collect();
    const seededRss = peakRss();

    const raw = await loadPortfolioData();
    const family = computePortfolio(raw, null, date);
    console.log(
      `portfolio: ${family.positions.length} positions, ${family.manual.length} open manual holdings, ` +
        `net worth ₹${Math.round(family.totals.netWorth).toLocaleString("en-IN")}, ${family.checks.length} checks, ${family.events.length} events`,
    );

    const load = await timed(async () => null, () => loadPortfolio(null));
    collect();
    const loadRss = peakRss();
    const compute = await timed(loadPortfolioData, (fresh) => computePortfolio(fresh, null, date));
    const computeRss = peakRss();

    collect();
    const before = process.memoryUsage().heapUsed;
    const kept = [await loadPortfolioData()];
    kept.push(computePortfolio(kept[0] as never, null, date) as never);
    collect();
    const retained = process.memoryUsage().heapUsed - before;

    report("(a) computePortfolio", compute, 300);
    report("(b) loadPortfolio end to end", load, 1000);
    console.log(
      `memory: page process peak RSS ${megabytes(startRss)} at start, ${megabytes(seededRss)} after seeding, ` +
        `${megabytes(loadRss)} after (b), ${megabytes(computeRss)} after (a); ` +
        `one raw read and its portfolio keep ${megabytes(retained)} of heap; ` +
        `development host peak RSS ${megabytes(hostPeakRss(host.dataDir) ?? NaN)}`,
    );
    kept.length = 0;
  } finally {
    await host.stop();
  }
});
