// The dashboard in the real desktop window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver) on the demo family, seeded from node through the window's
// own bridge, so that what passes in Chromium is seen to work in WebKit too.
import { readFile } from "node:fs/promises";
import { describe, expect, it } from "vitest";
import { computePortfolio, loadPortfolioData } from "../web/finance";
import { formatMoney, formatMoneyShort, today } from "../web/format";
import type { DemoFamily } from "../web/demo/demoFamily";
import { useAppWindow } from "./support/appWindow";
import { reportPath } from "./support/paths";
import { waitFor } from "./support/processes";
import { seedDemoFamilyInWindow } from "./support/windowDemoFamily";
import { captureDisplay } from "./support/xvfb";

let family: DemoFamily;
const appWindow = useAppWindow({ start: async (window) => (family = await seedDemoFamilyInWindow(window)) });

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
});
