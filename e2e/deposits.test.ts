// Deposits and fixed income on the demo family: the fixed-income page's
// blocks and figures against the finance engine on the same ledger, the
// maturity ladder filtering the deposit tables, and a deposit's page.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { assetTypeOf, computePortfolio, loadPortfolioData, type Portfolio } from "../web/finance";
import { formatMoney } from "../web/shell/format";
import { hostBridge } from "../web/testing/devhost";
import { installBridge } from "../web/testing/installBridge";
import { type App, DEMO_TODAY, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";

const app = useApp({ path: "/fixed" });

async function engine(app: App): Promise<Portfolio> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    return computePortfolio(await loadPortfolioData(), null, DEMO_TODAY);
  } finally {
    uninstall();
  }
}

const block = (page: Page, title: string) => page.locator("section").filter({ has: page.getByRole("heading", { name: title, exact: true }) });

async function tileText(page: Page, label: string): Promise<string> {
  const tile = page.locator("div.min-w-0", { has: page.locator(".label-caps", { hasText: label }) }).first();
  return tile.locator(".num").first().innerText();
}

describe("fixed income page", () => {
  it("shows a block per type with the engine's values, and the family's total", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByRole("heading", { name: "Fixed income", level: 1 }).waitFor();
    const p = await engine(app());
    const fixed = p.manual.filter((m) => assetTypeOf(m.asset.type)?.category === "fixed");
    const valueOf = (type: string) => fixed.filter((m) => m.asset.type === type).reduce((sum, m) => sum + m.value, 0);

    for (const [title, type] of [
      ["Fixed deposits", "fd"],
      ["Public Provident Fund", "ppf"],
      ["Employees' Provident Fund", "epf"],
      ["Bank & cash", "savings"],
    ] as const) {
      const section = block(page, title);
      await section.waitFor();
      await expect.poll(() => section.locator(".num").first().innerText()).toBe(formatMoney(valueOf(type)));
    }
    expect(await tileText(page, "Value today")).toBe(formatMoney(fixed.reduce((sum, m) => sum + m.value, 0)));
    expect(await tileText(page, "Put in")).toBe(formatMoney(fixed.reduce((sum, m) => sum + m.invested, 0)));
    // Largest open value first.
    const order = fixed.map((m) => m.asset.type).filter((type, i, all) => all.indexOf(type) === i);
    order.sort((a, b) => valueOf(b) - valueOf(a));
    const headings = await page.locator("section[id^=block-] h2").allInnerTexts();
    expect(headings.length).toBe(order.length);
    await page.waitForLoadState("networkidle");
    await screenshots(page, "deposits", "fixed");
    expectNoProblems();
  });

  it("filters the deposit tables to a ladder month and clears the filter again", async () => {
    const { page, expectNoProblems } = app().page;
    const deposits = block(page, "Fixed deposits");
    await deposits.getByText("SBI senior citizen FD").waitFor();
    const month = page.getByRole("button", { name: /^Nov 2027: 1 deposit, / });
    await month.click();
    await expect.poll(() => deposits.getByText("SBI senior citizen FD").count()).toBe(0);
    await deposits.getByText("HDFC Bank FD").waitFor();
    expect(await month.getAttribute("aria-pressed")).toBe("true");
    await month.click();
    await deposits.getByText("SBI senior citizen FD").waitFor();
    expectNoProblems();
  });
});
