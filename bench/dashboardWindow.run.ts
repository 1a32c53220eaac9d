// From pressing "Unlock" to the dashboard's last panel drawn in the real
// desktop window (WebKitGTK under Xvfb, driven by WebKitWebDriver), on the
// synthetic twenty-year family ledger written through the window's bridge.
// The app binary is build/corvane (or $CORVANE_APP) with its embedded page.
// Prints the median of the runs, their stages, and whether the 2 s target
// was met; the page times its own stages (see pressUnlockAndWatch).
//
//   npm run bench:dashboard-window
import { mkdtemp, rm } from "node:fs/promises";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "vitest";
import { appBinary } from "../e2e/support/paths";
import { freePort, start, stop, waitFor } from "../e2e/support/processes";
import { WebDriverSession } from "../e2e/support/webdriver";
import { startXvfb } from "../e2e/support/xvfb";
import { DEVHOST_PASSWORD } from "../web/testing/devhost";
import { today } from "../web/shell/format";
import { insertStatements, syntheticLedger } from "./syntheticLedger";
import { pressUnlockAndWatch, type UnlockStages } from "./syntheticApp";

const runs = 3;
const target = 2000;
const invokeScript = `try { return { ok: await window.__CORVANE__.invoke(...args) }; } catch (e) { return { error: String(e) }; }`;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Types the password as the input's own setter does, so React sees it.
const typePassword = `const input = document.querySelector('input[type="password"]');
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, arguments[0]);
  input.dispatchEvent(new Event("input", { bubbles: true }));
  return null;`;
const stageTimeout = 300_000;

test("dashboard from unlock in the desktop window", async () => {
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const home = await mkdtemp(join(tmpdir(), "corvane-bench-window-"));
  const display = await startXvfb();
  const port = await freePort();
  const driver = start("WebKitWebDriver", [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display.name, HOME: home, XDG_DATA_HOME: join(home, "data"), XDG_CACHE_HOME: join(home, "cache"), XDG_CONFIG_HOME: join(home, "config"), NO_AT_BRIDGE: "1" },
  });
  let session: WebDriverSession | undefined;
  try {
    const base = `http://127.0.0.1:${port}`;
    await waitFor("WebKitWebDriver", async () => ((await fetch(`${base}/status`)).ok ? true : undefined));
    session = await WebDriverSession.create(base, { "webkitgtk:browserOptions": { binary: appBinary(), args: ["--automation"] } });
    const window = session;
    const invoke = async (command: string, args: Record<string, unknown> = {}) => {
      const reply = await window.executeAsync<{ ok?: unknown; error?: string }>(invokeScript, [command, args]);
      if (reply.error !== undefined) throw new Error(reply.error);
      return reply.ok;
    };
    await waitFor("the bridge", async () => ((await window.execute("return window.__CORVANE__ ? 1 : null;")) === 1 ? true : undefined));
    await invoke("vault_create", { password: DEVHOST_PASSWORD });
    for (const batch of insertStatements(syntheticLedger(today()))) await invoke("db_batch", { statements: batch });

    const results: UnlockStages[] = [];
    for (let i = 0; i <= runs; i++) {
      await invoke("vault_lock");
      // The old document is marked, so that its password field is not taken for the new one's.
      await window.execute(`window.leftBehind = true; location.href = "corvane://app/"; return null;`);
      await waitFor("the unlock step", async () => ((await window.execute("return !window.leftBehind && document.querySelector('input[type=\"password\"]') ? 1 : null;")) === 1 ? true : undefined));
      await window.execute(typePassword, [DEVHOST_PASSWORD]);
      const stages = await window.executeAsync<UnlockStages & { thrown?: string }>(`return await ${pressUnlockAndWatch(stageTimeout)};`);
      if (stages.thrown) throw new Error(stages.thrown);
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
    await session?.close().catch(() => {});
    await stop(driver.child);
    await stop(display.child);
    await rm(home, { recursive: true, force: true });
  }
});
