// From pressing "Unlock" to the dashboard's last panel drawn in the real
// desktop window (WebKitGTK under Xvfb, driven by WebKitWebDriver), on the
// synthetic twenty-year family ledger (or, with CORVANE_LEDGER=demo, the
// demo family) written through the window's bridge.
// The app binary is build/corvane (or $CORVANE_APP) with its embedded page.
// Prints the median of the runs, their stages, and whether the target was
// met (250 ms for the demo family, 500 ms for the synthetic ledger); the
// page times its own stages (see pressUnlockAndWatch).
//
//   npm run bench:dashboard-window
import { loadavg } from "node:os";
import { test } from "vitest";
import { appBinary } from "../e2e/support/paths";
import { benchLedgerName, startWindowDriver, writeBenchLedger } from "./desktopWindow";
import { median } from "./median";
import type { UnlockStages } from "./syntheticApp";

const runs = 3;
// On a quiet machine: the demo family's household, and twenty years of a large family's.
const target = process.env.CORVANE_LEDGER === "demo" ? 250 : 500;

test("dashboard from unlock in the desktop window", async () => {
  console.log(`${benchLedgerName()} · machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const driver = await startWindowDriver();
  const window = await driver.openWindow(appBinary()).catch(async (error) => {
    await driver.stop();
    throw error;
  });
  try {
    await writeBenchLedger(window);
    const results: UnlockStages[] = [];
    // The first unlock warms the app up and is not counted.
    for (let i = 0; i <= runs; i++) {
      const stages = await window.unlock();
      if (i > 0) results.push(stages);
    }
    const last = median(results.map((r) => r.last));
    console.log(
      `unlock → frame ${median(results.map((r) => r.unlock)).toFixed(0)} ms · → net worth drawn ${median(results.map((r) => r.hero)).toFixed(0)} ms · ` +
        `→ last panel drawn ${last.toFixed(0)} ms ` +
        `(median of ${runs}; runs ${results.map((r) => r.last.toFixed(0)).join(", ")}) · target ${target} ms · ${last < target ? "met" : "MISSED"}`,
    );
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await window.close();
    await driver.stop();
  }
});
