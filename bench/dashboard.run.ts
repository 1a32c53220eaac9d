// From pressing "Unlock" to the dashboard's last panel drawn, on the
// synthetic twenty-year family ledger (see syntheticLedger.ts), in Chromium
// against the development host, its market services answered by the
// loopback stand-in. Prints the median of the runs and where the
// time goes: the unlock itself, the portfolio's first read (the net-worth
// hero), and the value tracks (charts and growth figures). Target: under 2 s.
//
//   CORVANE_PAGE_DIR=/tmp/page-x npm run bench:dashboard   (a page build; the
//   host's embedded page without it)
import { loadavg } from "node:os";
import { test } from "vitest";
import { DEVHOST_PASSWORD } from "../web/data/testing/devhost";
import { type ChromiumPage, openChromiumPage } from "./chromiumPage";
import { pressUnlockAndWatch, startSyntheticApp, type UnlockStages } from "./syntheticApp";
import { median } from "./median";

const runs = 3;
// Generous: on a loaded machine one unlock can take far longer than the target.
const stageTimeout = 300_000;
const target = 2000;


async function unlockOnce(page: ChromiumPage, url: string): Promise<UnlockStages> {
  await page.navigate(url);
  await page.evaluate(`new Promise((resolve) => {
    const field = () => document.querySelector('input[type="password"]');
    const check = () => (field() ? (field().focus(), resolve(true)) : setTimeout(check, 20));
    check();
  })`);
  await page.type(DEVHOST_PASSWORD);
  return page.evaluate<UnlockStages>(pressUnlockAndWatch(stageTimeout));
}

test("dashboard from unlock on a twenty-year family ledger", async () => {
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const { host, ledger, stop } = await startSyntheticApp();
  const page = await openChromiumPage(1380, 900);
  try {
    console.log(`ledger: ${Object.entries(ledger.counts).map(([table, n]) => `${table} ${n}`).join(", ")}`);
    const results: UnlockStages[] = [];
    // The first run warms the host's page cache and the browser's code cache.
    for (let i = 0; i <= runs; i++) {
      await host.invoke("vault_lock");
      const stages = await unlockOnce(page, host.url);
      if (i > 0) results.push(stages);
    }
    const stage = (key: keyof UnlockStages) => median(results.map((result) => result[key]));
    const last = stage("last");
    console.log(
      `unlock → frame ${stage("unlock").toFixed(0)} ms · → net worth drawn ${stage("hero").toFixed(0)} ms · ` +
        `→ last panel drawn ${last.toFixed(0)} ms (median of ${runs}; runs ${results.map((r) => r.last.toFixed(0)).join(", ")}) · ` +
        `target ${target} ms · ${last < target ? "met" : "MISSED"}`,
    );
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await page.close().finally(stop);
  }
});
