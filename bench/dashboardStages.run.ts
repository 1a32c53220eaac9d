// Where the dashboard's time goes, stage by stage, on the synthetic
// twenty-year family ledger (see syntheticLedger.ts): the reads the page's
// hooks issue through the development host, the portfolio and the tracks
// built from them, and each panel's pure builder. Node, not a browser, so
// the figures show proportions; `bench:dashboard` is the end-to-end one.
//
//   npx vitest run --config bench/vitest.config.ts bench/dashboardStages.run.ts
import { loadavg } from "node:os";
import { test } from "vitest";
import {
  buildTracks,
  computePortfolio,
  fyOf,
  generateSipInstalments,
  loadHistory,
  loadPortfolioData,
  loadPortfolioTracks,
  loadPropertyParts,
  saveSnapshots,
  yearlyGrowth,
} from "../web/finance";
import { dbBatch } from "../web/data";
import { today } from "../web/format";
import { startDevhost } from "../web/data/testing/devhost";
import { chartSeries } from "../web/charts/chartSeries";
import { holdingGroupCards, monthlyMoney, upcomingMoney } from "../web/dashboard";
import { groupHoldings } from "../web/dashboard/groupHoldings";
import { loadCashSources } from "../web/dashboard/money/cashSources";
import { monthsOfYear } from "../web/dashboard/money/useMonthlyMoney";
import { returnsByClass } from "../web/dashboard/returnsByClass";
import { largestHoldings } from "../web/dashboard/treemap/largestHoldings";
import { insertStatements, syntheticLedger } from "./syntheticLedger";
import { median } from "./median";

const runs = 5;

/** Median of the runs; each run gets a fresh input made outside the clock. */
async function timedOn<I, T>(label: string, prepare: () => I, run: (input: I) => T | Promise<T>): Promise<T> {
  const times: number[] = [];
  let result: T | undefined;
  for (let i = 0; i < runs; i++) {
    const input = prepare();
    const started = performance.now();
    result = await run(input);
    times.push(performance.now() - started);
  }
  console.log(`${label.padEnd(44)} median ${median(times).toFixed(1).padStart(8)} ms (min ${Math.min(...times).toFixed(1)})`);
  return result as T;
}

const timed = <T,>(label: string, run: () => T | Promise<T>) => timedOn(label, () => undefined, run);

test("dashboard stages on a twenty-year family ledger", async () => {
  const date = today();
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const host = await startDevhost();
  try {
    for (const batch of insertStatements(syntheticLedger(date))) await dbBatch(batch);
    await generateSipInstalments(date);

    const raw = await timed("read: loadPortfolioData", loadPortfolioData);
    const history = await timed("read: loadHistory", loadHistory);
    const parts = await timed("read: loadPropertyParts", loadPropertyParts);
    const sources = await timed("read: loadCashSources", () => loadCashSources(null));
    await timed("read: generateSipInstalments (nothing due)", () => generateSipInstalments(date));
    const p = await timed("computePortfolio (family)", () => computePortfolio(raw, null, date));
    await timed("saveSnapshots (every member computed)", () => saveSnapshots(raw, p));
    const tracks = await timed("buildTracks", () => buildTracks(raw, history, null, date, parts));
    await timed("loadPortfolioTracks end to end", () => loadPortfolioTracks(null, date));
    // Tracks remember their values, so each panel is timed alone on tracks built afresh.
    const fresh = () => buildTracks(raw, history, null, date, parts);
    const assetsOf = (built: typeof tracks) => built.filter((track) => !track.liability);

    await timedOn("panel: holding groups", fresh, (built) =>
      holdingGroupCards({ holdings: groupHoldings(p), dayByBucket: p.dayByBucket, tracks: built, today: date, basis: "fy", excluded: [] }),
    );
    await timedOn("panel: wealth over time (3Y series)", fresh, (built) => chartSeries(assetsOf(built), date, 3));
    await timedOn("panel: wealth over time (All series)", fresh, (built) => chartSeries(assetsOf(built), date, null));
    await timedOn("panel: growth by year", fresh, (built) => yearlyGrowth(assetsOf(built), "fy", date));
    await timedOn("panel: returns by class", fresh, (built) => returnsByClass(built, [], date, "fy"));
    await timedOn("panel: this month (money model of the year)", fresh, (built) =>
      monthlyMoney({ tracks: built, incomes: sources.incomes, holdings: sources.holdings, months: monthsOfYear(fyOf(date), "fy"), asOf: date, payroll: sources.payroll, sips: sources.sips }),
    );
    const manual = p.manual.map((holding) => ({ name: holding.asset.name, type: holding.asset.type, data: holding.data, liability: holding.liability }));
    await timed("panel: next 12 months", () => upcomingMoney(manual, date, 12, sources.incomes, sources.sips));
    await timed("panel: largest holdings", () => largestHoldings(p, raw.members));
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await host.stop();
  }
});
