// The dashboard in the real desktop window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver) on the demo family, seeded from node through the window's
// own bridge, so that what passes in Chromium is seen to work in WebKit too.
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { computePortfolio, loadPortfolioData } from "../web/finance";
import type { Bridge } from "../web/shell/data";
import { formatMoney, formatMoneyShort, today } from "../web/shell/format";
import { seedDemoFamily, type DemoFamily } from "../web/testing/demoFamily";
import { DEVHOST_PASSWORD } from "../web/testing/devhost";
import { installBridge } from "../web/testing/installBridge";
import { appBinary, reportPath } from "./support/paths";
import { freePort, start, stop, waitFor, type Started } from "./support/processes";
import { startOnce } from "./support/startOnce";
import { WebDriverSession } from "./support/webdriver";
import { captureDisplay, startXvfb, type Display } from "./support/xvfb";

let home: string;
let display: Display | undefined;
let driver: Started | undefined;
let session: WebDriverSession;
let family: DemoFamily;

const pageText = () => session.execute<string>("return document.body.innerText;");
const invokeScript = `try { return { ok: await window.__CORVANE__.invoke(...args) }; } catch (e) { return { error: String(e) }; }`;

/** The window's bridge, reached from node: every command goes through the page as the page sends it. */
const windowBridge: Bridge = {
  async invoke(command, args) {
    const reply = await session.executeAsync<{ ok?: unknown; error?: string }>(invokeScript, [command, args]);
    if (reply.error !== undefined) throw reply.error;
    return reply.ok;
  },
  openDialog: () => Promise.resolve(null),
  saveDialog: () => Promise.resolve(null),
};

async function throughWindow<T>(work: () => Promise<T>): Promise<T> {
  const uninstall = installBridge(windowBridge);
  try {
    return await work();
  } finally {
    uninstall();
  }
}

const shows = (texts: string[]) => async () => {
  const text = await pageText();
  return texts.every((wanted) => text.includes(wanted)) ? true : undefined;
};

startOnce(async () => {
  home = await mkdtemp(join(tmpdir(), "corvane-shell-dashboard-"));
  display = await startXvfb();
  const port = await freePort();
  driver = start("WebKitWebDriver", [`--port=${port}`], {
    env: {
      ...process.env,
      DISPLAY: display.name,
      HOME: home,
      XDG_DATA_HOME: join(home, "data"),
      XDG_CACHE_HOME: join(home, "cache"),
      XDG_CONFIG_HOME: join(home, "config"),
      NO_AT_BRIDGE: "1",
    },
  });
  const base = `http://127.0.0.1:${port}`;
  await waitFor("WebKitWebDriver", async () => ((await fetch(`${base}/status`)).ok ? true : undefined));
  session = await WebDriverSession.create(base, { "webkitgtk:browserOptions": { binary: appBinary(), args: ["--automation"] } });
  await waitFor("the first-run screen", async () => (typeof (await session.execute("return window.__CORVANE__ && 1;")) === "number" ? true : undefined));
  await windowBridge.invoke("vault_create", { password: DEVHOST_PASSWORD });
  family = await throughWindow(() => seedDemoFamily());
  await session.execute(`location.href = "corvane://app/"; return null;`);
});

afterAll(async () => {
  await session?.close().catch(() => {});
  await stop(driver?.child);
  await stop(display?.child);
  if (home) await rm(home, { recursive: true, force: true });
});

describe("the dashboard in the desktop window", () => {
  it("shows the demo family's dashboard with the engine's figures", async () => {
    await waitFor("the dashboard's panels", shows([family.familyName, "Where it sits", "Largest holdings", "Ledger completeness", "By member"]), 600);
    const p = await throughWindow(async () => computePortfolio(await loadPortfolioData(), null, today()));
    const text = await pageText();
    expect(text).toContain(formatMoneyShort(p.totals.assets));
    expect(text).toContain(`${Math.round(p.completeness * 100)}%`);
    const heroTitle = await session.execute<boolean>(`return document.querySelector('[title="' + arguments[0] + '"]') !== null;`, [formatMoney(p.totals.netWorth)]);
    expect(heroTitle).toBe(true);
    // The charts drew: WebKit lays recharts out at the panel's width.
    await waitFor("the charts", async () => ((await session.execute<number>("return document.querySelectorAll('svg.recharts-surface').length;")) >= 3 ? true : undefined));

    const shot = reportPath("shell-dashboard.png");
    await captureDisplay(display!, await session.windowRect(), shot);
    expect((await readFile(shot)).subarray(1, 4).toString()).toBe("PNG");
  });

  it("picks a member from By member and shows their view", async () => {
    const [first] = await throughWindow(async () => computePortfolio(await loadPortfolioData(), null, today()).byMember);
    const clicked = await session.execute<boolean>(
      `const section = [...document.querySelectorAll("section")].find((s) => s.querySelector("h2")?.textContent === "By member");
       const button = [...(section?.querySelectorAll("button") ?? [])].find((b) => b.textContent.includes(arguments[0]));
       button?.click();
       return Boolean(button);`,
      [first.member.name],
    );
    expect(clicked).toBe(true);
    await waitFor("the member's view", shows(["one member's view"]));
    const title = await session.execute<string>(`return document.querySelector("h1")?.textContent ?? "";`);
    expect(title).toBe(first.member.name);
    expect(await pageText()).not.toContain("Net worth per person");
  });
});
