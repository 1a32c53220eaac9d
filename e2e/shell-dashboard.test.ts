// The dashboard in the real desktop window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver) on the demo family, seeded from node through the window's
// own bridge, so that what passes in Chromium is seen to work in WebKit too.
import { readFile } from "node:fs/promises";
import { describe, expect, it } from "vitest";
import { computePortfolio, loadPortfolioData } from "../web/finance";
import { formatMoney, formatMoneyShort, today } from "../web/format";
import type { DemoFamily } from "../web/demo/demoFamily";
import { lastPanelDrawn } from "../bench/syntheticApp";
import { DEVHOST_PASSWORD } from "../web/data/testing/devhost";
import { useAppWindow } from "./support/appWindow";
import { reportPath } from "./support/paths";
import { waitFor } from "./support/processes";
import { seedDemoFamilyInWindow } from "./support/windowDemoFamily";
import { captureDisplay } from "./support/xvfb";

let family: DemoFamily;
const appWindow = useAppWindow({ start: async (window) => (family = await seedDemoFamilyInWindow(window)) });

// The revision the stored dashboard was computed under while it is current, else null.
const currentStoredRevision = async () => {
  const rows = await appWindow().invoke<{ revision: number | null }[]>("db_query", {
    sql: "SELECT c.revision FROM ledger_revision r LEFT JOIN dashboard_cache c ON c.id = 1 AND c.revision = r.revision",
    params: [],
  });
  return rows[0]?.revision ?? null;
};

// Presses Unlock and answers the main area's text at the first frame that shows every panel.
const unlockAndReadFirstFullFrame = `return await new Promise((resolve, reject) => {
  const lastPanelDrawn = ${lastPanelDrawn.toString()};
  const started = performance.now();
  const watch = () => {
    if (lastPanelDrawn()) return resolve(document.querySelector("main").innerText);
    if (performance.now() - started > 30000) return reject(new Error("not drawn: " + document.body.innerText));
    requestAnimationFrame(watch);
  };
  [...document.querySelectorAll("button")].find((button) => button.textContent.trim() === "Unlock").click();
  requestAnimationFrame(watch);
});`;

const shows = (texts: string[]) => async () => {
  const text = await appWindow().pageText();
  return texts.every((wanted) => text.includes(wanted)) ? true : undefined;
};

describe("the dashboard in the desktop window", () => {
  it("shows the demo family's dashboard with the engine's figures", async () => {
    const { session, display, pageText, throughWindow } = appWindow();
    await waitFor("the dashboard's panels", shows([family.familyName, "Where it sits", "Largest holdings", "Ledger completeness", "By member"]));
    const p = await throughWindow(async () => computePortfolio(await loadPortfolioData(), null, today()));
    const text = await pageText();
    expect(text).toContain(formatMoneyShort(p.totals.assets));
    expect(text).toContain(`${Math.round(p.completeness * 100)}%`);
    const heroTitle = await session.execute<boolean>(`return document.querySelector('[title="' + arguments[0] + '"]') !== null;`, [formatMoney(p.totals.netWorth)]);
    expect(heroTitle).toBe(true);
    // The charts drew: WebKit lays recharts out at the panel's width.
    await waitFor("the charts", async () => ((await session.execute<number>("return document.querySelectorAll('svg.recharts-surface').length;")) >= 3 ? true : undefined));

    const shot = reportPath("shell-dashboard.png");
    await captureDisplay(display, await session.windowRect(), shot);
    expect((await readFile(shot)).subarray(1, 4).toString()).toBe("PNG");
  });

  it("picks a member from By member and shows their view", async () => {
    const { session, pageText, throughWindow } = appWindow();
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

  it("draws the dashboard at unlock from the figures it stored, exactly as it computed them", async () => {
    const { session, go, press, typeInto, waitForText } = appWindow();
    await go("/");
    await waitFor("the dashboard's panels", async () => ((await session.execute<boolean>(`return (${lastPanelDrawn.toString()})();`)) ? true : undefined));
    // The runs at start write prices and history, and the page computes again after each: until the stored view stays current.
    await waitFor("the stored dashboard to settle", async () => {
      const before = await currentStoredRevision();
      await new Promise((resolve) => setTimeout(resolve, 1500));
      return before !== null && (await currentStoredRevision()) === before ? true : undefined;
    });
    const computed = await session.execute<string>(`return document.querySelector("main").innerText;`);

    await press("Lock now");
    await waitForText("Unlock");
    await typeInto("Master password", DEVHOST_PASSWORD);
    const atUnlock = await session.executeAsync<string | { thrown: string }>(unlockAndReadFirstFullFrame);
    expect(atUnlock).toBe(computed);
  });
});
