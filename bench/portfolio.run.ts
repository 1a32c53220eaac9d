// The portfolio's speed on a family ledger of twenty years (see
// syntheticLedger.ts): (a) `computePortfolio` alone on the raw read, and
// within it `valueHoldings`, which values every holding, and
// (b) `loadPortfolio` end to end through the development host on a real
// SQLCipher ledger, as the page's central read runs. Prints milliseconds
// and memory. As in the app, the page (this process) and the host each have
// a core of their own: this process runs on CPU 0 (the npm script pins it)
// and the host's threads are moved to CPU 1. Targets: (a) under 80 ms,
// `valueHoldings` too, (b) under 500 ms.
//
//   npm run bench:portfolio        (needs the development host built; set
//                                   CORVANE_DEVHOST to use another build)
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { loadavg } from "node:os";
import { test } from "vitest";
import { dbBatch } from "../web/data";
import { today } from "../web/format";
import { computePortfolio, loadPortfolio, loadPortfolioData } from "../web/finance/portfolio";
import { valueHoldings } from "../web/finance/portfolio/valueHoldings";
import { startDevhost } from "../web/data/testing/devhost";
import { hostProcess } from "./hostProcess";
import { insertStatements, syntheticLedger } from "./syntheticLedger";

const warmUps = 3;
const runs = 10;

const megabytes = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(0)} MB`;
const collect = () => (globalThis as { gc?: () => void }).gc?.();
/** The process's peak resident memory so far. */
const peakRss = () => process.resourceUsage().maxRSS * 1024;

/** Peak resident memory of a process. */
function peakRssOf(pid: string | null): number {
  const peak = pid ? /VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, "utf8")) : null;
  return peak ? Number(peak[1]) * 1024 : NaN;
}

/** Milliseconds of CPU a process has used, all its threads. */
function cpuMsOf(pid: string | null): number {
  if (!pid) return NaN;
  const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return ((Number(fields[11]) + Number(fields[12])) * 1000) / 100;
}

const pageCpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};

/** Wall milliseconds, and CPU milliseconds of the page process and of the host, each the median over the runs. */
type Timing = { median: number; min: number; max: number; pageCpu: number; hostCpu: number };

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/**
 * Median of `runs` runs after `warmUps`. Each run gets a fresh input made
 * outside the clock, so nothing remembered for one read is reused by the
 * next, and starts after a full garbage collection, so it pays only for
 * its own garbage.
 */
async function timed<T>(host: string | null, prepare: () => Promise<T>, run: (input: T) => unknown): Promise<Timing> {
  const times: number[] = [];
  const pageCpu: number[] = [];
  const hostCpu: number[] = [];
  for (let i = 0; i < warmUps + runs; i++) {
    const input = await prepare();
    collect();
    const [page, served, started] = [pageCpuMs(), cpuMsOf(host), performance.now()];
    await run(input);
    if (i < warmUps) continue;
    times.push(performance.now() - started);
    pageCpu.push(pageCpuMs() - page);
    hostCpu.push(cpuMsOf(host) - served);
  }
  return { median: median(times), min: Math.min(...times), max: Math.max(...times), pageCpu: median(pageCpu), hostCpu: median(hostCpu) };
}

const report = (label: string, timing: Timing, target: number) =>
  console.log(
    `${label}: median ${timing.median.toFixed(1)} ms (min ${timing.min.toFixed(1)}, max ${timing.max.toFixed(1)}); ` +
      `CPU ${timing.pageCpu.toFixed(0)} ms page + ${timing.hostCpu.toFixed(0)} ms host · target ${target} ms · ${timing.median < target ? "met" : "MISSED"}`,
  );

test("portfolio on a twenty-year family ledger", async () => {
  const date = today();
  const startRss = peakRss();
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const host = await startDevhost();
  const hostPid = hostProcess(host.dataDir);
  if (hostPid) execFileSync("taskset", ["-a", "-p", "-c", "1", hostPid], { stdio: "ignore" });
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

    const load = await timed(hostPid, async () => null, () => loadPortfolio(null));
    collect();
    const loadRss = peakRss();
    const compute = await timed(hostPid, loadPortfolioData, (fresh) => computePortfolio(fresh, null, date));
    const holdings = await timed(hostPid, loadPortfolioData, (fresh) => valueHoldings(fresh, null, date));
    const computeRss = peakRss();

    collect();
    const before = process.memoryUsage().heapUsed;
    const kept = [await loadPortfolioData()];
    kept.push(computePortfolio(kept[0] as never, null, date) as never);
    collect();
    const retained = process.memoryUsage().heapUsed - before;

    report("(a) computePortfolio", compute, 80);
    report("    of it valueHoldings", holdings, 80);
    report("(b) loadPortfolio end to end", load, 500);
    console.log(
      `memory: page process peak RSS ${megabytes(startRss)} at start, ${megabytes(seededRss)} after seeding, ` +
        `${megabytes(loadRss)} after (b), ${megabytes(computeRss)} after (a); ` +
        `one raw read and its portfolio keep ${megabytes(retained)} of heap; ` +
        `development host peak RSS ${megabytes(peakRssOf(hostPid))}`,
    );
    kept.length = 0;
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await host.stop();
  }
});
