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
import type { Page } from "playwright-core";
import { test } from "vitest";
import { DEVHOST_PASSWORD } from "../web/testing/devhost";
import { lastPanelDrawn, startSyntheticApp } from "./syntheticApp";

const runs = 3;
// Generous: on a loaded machine one unlock can take far longer than the target.
const stageTimeout = 300_000;
const target = 2000;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// What "drawn" means for each stage, checked in the page every frame.
const heroDrawn = () => document.body.innerText.includes("NET WORTH") || document.body.innerText.includes("Net worth");

type Stages = { unlock: number; hero: number; last: number };

async function unlockOnce(page: Page, url: string): Promise<Stages> {
  await page.goto(url);
  const password = page.getByLabel("Master password");
  await password.fill(DEVHOST_PASSWORD);
  const started = performance.now();
  await page.getByRole("button", { name: "Unlock", exact: true }).click();
  await page.getByRole("navigation", { name: "Main" }).waitFor({ timeout: stageTimeout });
  const unlocked = performance.now();
  await page.waitForFunction(heroDrawn, undefined, { polling: "raf", timeout: stageTimeout }).catch(async (error: unknown) => {
    throw new Error(`${String(error)}; the page shows: ${await page.locator("main").innerText()}`);
  });
  const hero = performance.now();
  await page.waitForFunction(lastPanelDrawn, undefined, { polling: "raf", timeout: stageTimeout }).catch(async (error: unknown) => {
    throw new Error(`${String(error)}; the page shows: ${await page.locator("main").innerText()}`);
  });
  const last = performance.now();
  return { unlock: unlocked - started, hero: hero - started, last: last - started };
}

test("dashboard from unlock on a twenty-year family ledger", async () => {
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const { host, browser, ledger, stop } = await startSyntheticApp();
  try {
    console.log(`ledger: ${Object.entries(ledger.counts).map(([table, n]) => `${table} ${n}`).join(", ")}`);
    const page = await browser.context.newPage();
    // The slowest commands of the measured runs, to tell where the time goes.
    const slow: { ms: number; what: string }[] = [];
    page.on("requestfinished", (request) => {
      const ms = request.timing().responseEnd;
      if (request.url().includes("/ipc") && ms > 500) slow.push({ ms, what: (request.postData() ?? "").slice(0, 110) });
    });
    page.on("console", (message) => message.type() === "error" && console.log(`page: ${message.text()}`));
    await page.setViewportSize({ width: 1380, height: 900 });
    const results: Stages[] = [];
    // The first run warms the host's page cache and the browser's code cache.
    for (let i = 0; i <= runs; i++) {
      await host.invoke("vault_lock");
      const stages = await unlockOnce(page, host.url);
      if (i > 0) results.push(stages);
    }
    const stage = (key: keyof Stages) => median(results.map((result) => result[key]));
    const last = stage("last");
    console.log(
      `unlock → frame ${stage("unlock").toFixed(0)} ms · → net worth drawn ${stage("hero").toFixed(0)} ms · ` +
        `→ last panel drawn ${last.toFixed(0)} ms (median of ${runs}; runs ${results.map((r) => r.last.toFixed(0)).join(", ")}) · ` +
        `target ${target} ms · ${last < target ? "met" : "MISSED"}`,
    );
    for (const { ms, what } of slow.sort((a, b) => b.ms - a.ms).slice(0, 8)) console.log(`slow command ${ms.toFixed(0)} ms: ${what}`);
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await stop();
  }
});
