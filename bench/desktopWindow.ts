// The window benchmarks' set-up: the desktop app under Xvfb, driven by
// WebKitWebDriver on a fresh home folder, the synthetic ledger written
// through the window's bridge, and one unlock timed by the page itself.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { freePort, start, stop, waitFor } from "../e2e/support/processes";
import { WebDriverSession } from "../e2e/support/webdriver";
import { startXvfb } from "../e2e/support/xvfb";
import { DEVHOST_PASSWORD } from "../web/data/testing/devhost";
import { installBridge } from "../web/data/testing/installBridge";
import { seedDemoFamily } from "../web/demo/demoFamily";
import { today } from "../web/format";
import { insertStatements, syntheticLedger } from "./syntheticLedger";
import { pressUnlockAndWatch, type UnlockStages } from "./syntheticApp";

const invokeScript = `try { return { ok: await window.__CORVANE__.invoke(...args) }; } catch (e) { return { error: String(e) }; }`;

// Types the password as the input's own setter does, so React sees it.
const typePassword = `const input = document.querySelector('input[type="password"]');
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, arguments[0]);
  input.dispatchEvent(new Event("input", { bubbles: true }));
  return null;`;
const stageTimeout = 300_000;

export type DesktopWindow = {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Locks, opens the page afresh, types the password and times one unlock. */
  unlock(): Promise<UnlockStages>;
  /** Runs an async script's body in the page with `arguments[0…]`, and its value. */
  run<T>(script: string, args?: unknown[]): Promise<T>;
  close(): Promise<void>;
};

/** WebKitWebDriver on a display and home folder of its own; every window it opens shares that folder's ledger. */
export async function startWindowDriver() {
  const home = await mkdtemp(join(tmpdir(), "corvane-bench-window-"));
  const display = await startXvfb();
  const port = await freePort();
  const driver = start("WebKitWebDriver", [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display.name, HOME: home, XDG_DATA_HOME: join(home, "data"), XDG_CACHE_HOME: join(home, "cache"), XDG_CONFIG_HOME: join(home, "config"), NO_AT_BRIDGE: "1" },
  });
  const base = `http://127.0.0.1:${port}`;
  const stopAll = async () => {
    await stop(driver.child);
    await stop(display.child);
    await rm(home, { recursive: true, force: true });
  };
  try {
    await waitFor("WebKitWebDriver", async () => ((await fetch(`${base}/status`)).ok ? true : undefined));
  } catch (error) {
    await stopAll();
    throw error;
  }
  return { openWindow: (binary: string) => openWindow(base, binary), stop: stopAll };
}

async function openWindow(base: string, binary: string): Promise<DesktopWindow> {
  // A timed script may run as long as its own time-out allows: WebDriver's
  // default of 30 s would end it first on a loaded machine.
  const session = await WebDriverSession.create(base, { "webkitgtk:browserOptions": { binary, args: ["--automation"] }, timeouts: { script: stageTimeout + 60_000 } });
  const invoke = async (command: string, args: Record<string, unknown> = {}) => {
    const reply = await session.executeAsync<{ ok?: unknown; error?: string }>(invokeScript, [command, args]);
    if (reply.error !== undefined) throw new Error(reply.error);
    return reply.ok;
  };
  const unlock = async () => {
    await invoke("vault_lock");
    // The old document is marked, so that its password field is not taken for the new one's.
    await session.execute(`window.leftBehind = true; location.href = "corvane://app/"; return null;`);
    await waitFor("the unlock step", async () => ((await session.execute("return !window.leftBehind && document.querySelector('input[type=\"password\"]') ? 1 : null;")) === 1 ? true : undefined));
    await session.execute(typePassword, [DEVHOST_PASSWORD]);
    const stages = await session.executeAsync<UnlockStages & { thrown?: string }>(`return await ${pressUnlockAndWatch(stageTimeout)};`);
    if (stages.thrown) throw new Error(stages.thrown);
    return stages;
  };
  // The app quits with its session's window.
  const close = () => session.close().then(() => undefined, () => undefined);
  try {
    await waitFor("the bridge", async () => ((await session.execute("return window.__CORVANE__ ? 1 : null;")) === 1 ? true : undefined));
  } catch (error) {
    await close();
    throw error;
  }
  return { invoke, unlock, run: (script, args = []) => session.executeAsync(script, args), close };
}

/** A new vault holding the synthetic twenty-year family ledger. */
async function writeSyntheticLedger(window: DesktopWindow): Promise<void> {
  await window.invoke("vault_create", { password: DEVHOST_PASSWORD });
  for (const batch of insertStatements(syntheticLedger(today()))) await window.invoke("db_batch", { statements: batch });
}

/** A new vault holding the demo family, seeded from node through the window's bridge. */
async function writeDemoFamily(window: DesktopWindow): Promise<void> {
  await window.invoke("vault_create", { password: DEVHOST_PASSWORD });
  const uninstall = installBridge({ invoke: window.invoke, openDialog: async () => null, saveDialog: async () => null });
  try {
    await seedDemoFamily();
  } finally {
    uninstall();
  }
}

/** `CORVANE_LEDGER`: "demo" for the demo family, otherwise the synthetic twenty-year ledger. */
export const benchLedgerName = () => (process.env.CORVANE_LEDGER === "demo" ? "the demo family" : "the synthetic 60,000-transaction ledger");

/** A new vault holding the ledger `CORVANE_LEDGER` names (see benchLedgerName). */
export function writeBenchLedger(window: DesktopWindow): Promise<void> {
  return process.env.CORVANE_LEDGER === "demo" ? writeDemoFamily(window) : writeSyntheticLedger(window);
}
