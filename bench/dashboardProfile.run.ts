// Where the dashboard's time goes in Chromium: one unlock on the synthetic
// ledger under the DevTools profiler, then the functions with the most time
// of their own, every host command with its queueing, waiting and download,
// and the profile itself for DevTools (CORVANE_PROFILE_OUT, default
// /tmp/dashboard.cpuprofile).
//
//   CORVANE_PAGE_DIR=/tmp/page-x npx vitest run --config bench/vitest.config.ts bench/dashboardProfile.run.ts
import { writeFile } from "node:fs/promises";
import { loadavg } from "node:os";
import { test } from "vitest";
import { launchChromium } from "../e2e/support/chromium";
import { DEVHOST_PASSWORD } from "../web/data/testing/devhost";
import { lastPanelDrawn, startSyntheticApp } from "./syntheticApp";

type ProfileNode = { id: number; callFrame: { functionName: string; url: string; lineNumber: number }; hitCount?: number };
type Profile = { nodes: ProfileNode[]; samples: number[]; timeDeltas: number[] };


/** Milliseconds of own time per function, largest first. */
function selfTimes(profile: Profile): { ms: number; name: string }[] {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const totals = new Map<string, number>();
  profile.samples.forEach((id, i) => {
    const frame = byId.get(id)?.callFrame;
    if (!frame) return;
    const name = `${frame.functionName || "(anonymous)"} ${frame.url.split("/").pop()}:${frame.lineNumber + 1}`;
    totals.set(name, (totals.get(name) ?? 0) + (profile.timeDeltas[i] ?? 0) / 1000);
  });
  return [...totals].map(([name, ms]) => ({ name, ms })).sort((a, b) => b.ms - a.ms);
}

test("dashboard profile from unlock", async () => {
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const { host, stop } = await startSyntheticApp();
  const browser = await launchChromium();
  try {
    const page = await browser.context.newPage();
    await page.setViewportSize({ width: 1380, height: 900 });
    const unlock = async () => {
      await host.invoke("vault_lock");
      await page.goto(host.url);
      await page.getByLabel("Master password").fill(DEVHOST_PASSWORD);
      const started = performance.now();
      await page.getByRole("button", { name: "Unlock", exact: true }).click();
      await page.waitForFunction(lastPanelDrawn, undefined, { polling: "raf", timeout: 600_000 });
      return performance.now() - started;
    };
    console.log(`warm-up: last panel drawn after ${(await unlock()).toFixed(0)} ms`);

    const commands: string[] = [];
    page.on("requestfinished", (request) => {
      if (!request.url().includes("/ipc")) return;
      const t = request.timing();
      commands.push(
        `${t.startTime.toFixed(0)} +queued ${t.requestStart.toFixed(0)} first byte ${t.responseStart.toFixed(0)} end ${t.responseEnd.toFixed(0)} ms: ` +
          (request.postData() ?? "").slice(0, 100),
      );
    });
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
    await cdp.send("Profiler.start");
    const ms = await unlock();
    const { profile } = (await cdp.send("Profiler.stop")) as { profile: Profile };
    console.log(`profiled: last panel drawn after ${ms.toFixed(0)} ms`);
    await writeFile(process.env.CORVANE_PROFILE_OUT ?? "/tmp/dashboard.cpuprofile", JSON.stringify(profile));
    for (const { ms: own, name } of selfTimes(profile).slice(0, 40)) console.log(`${own.toFixed(0).padStart(7)} ms  ${name}`);
    for (const line of commands.sort((a, b) => Number(a.split(" ")[0]) - Number(b.split(" ")[0]))) console.log(line);
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await browser.close();
    await stop();
  }
});
