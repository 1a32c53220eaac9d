// The dashboard in Chromium: the demo family's figures against the finance
// engine on the same ledger, where clicks lead, refreshing prices, the market
// strip setting, and the empty ledger's states.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { largestHoldings } from "../web/dashboard/treemap/largestHoldings";
import { computePortfolio, loadPortfolioData, type Portfolio } from "../web/finance";
import { listMembers, saveAsset, saveMember } from "../web/data";
import { formatMoney, formatMoneyShort } from "../web/format";
import { hostBridge } from "../web/data/testing/devhost";
import { installBridge } from "../web/data/testing/installBridge";
import { type App, DEMO_TODAY, sql, useApp } from "./support/app";
import { SMALL_WINDOW, screenshots } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";

const pathOf = (page: Page) => new URL(page.url()).pathname + new URL(page.url()).search;
const panel = (page: Page, title: string) => page.locator("section").filter({ has: page.getByRole("heading", { name: title, exact: true }) });

/** Runs page code in node against the app's ledger, the bridge removed again afterwards. */
async function throughHost<T>(app: App, work: () => Promise<T>): Promise<T> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    return await work();
  } finally {
    uninstall();
  }
}

async function engineView(app: App, memberId: number | null = null): Promise<{ p: Portfolio; members: Awaited<ReturnType<typeof listMembers>> }> {
  return throughHost(app, async () => ({ p: computePortfolio(await loadPortfolioData(), memberId, DEMO_TODAY), members: await listMembers() }));
}

const panels = [
  "Where it sits",
  "Wealth over time",
  "Growth by year",
  "Next 12 months",
  "Largest holdings",
  "This month",
  "Ledger completeness",
  "Coming up",
  "Returns by asset class",
  "By member",
];

describe("the demo family's dashboard", () => {
  const app = useApp({ path: "/" });

  it("shows every panel with the engine's figures", async () => {
    const { page, expectNoProblems } = app().page;
    const { p, members } = await engineView(app());
    await pageHeading(page, app().family!.familyName);
    for (const title of panels) await page.getByRole("heading", { name: title, exact: true }).waitFor();

    await page.getByTitle(formatMoney(p.totals.netWorth), { exact: true }).waitFor();
    const tiles = await page.locator(".label-caps").allInnerTexts();
    expect(tiles.map((text) => text.toLowerCase())).toEqual(expect.arrayContaining(["assets", "liabilities", "life cover"]));
    await page.getByText(formatMoneyShort(p.totals.assets), { exact: true }).first().waitFor();
    await page.getByText(`${Math.round(p.completeness * 100)}%`, { exact: true }).waitFor();
    await page.getByText(largestHoldings(p, members).subtitle).waitFor();
    await panel(page, "Coming up").getByText(p.events[0].title, { exact: true }).first().waitFor();
    for (const { member, net } of p.byMember) {
      const row = panel(page, "By member").getByRole("button", { name: new RegExp(member.name) });
      expect(await row.innerText()).toContain(formatMoneyShort(net));
    }
    const cards = page.getByRole("region", { name: "Holdings by kind" }).getByRole("button");
    expect(await cards.count()).toBeLessThanOrEqual(4);
    // Panels fed by the value tracks finish loading.
    await expect.poll(() => page.getByText("Loading…").count()).toBe(0);
    await screenshots(page, "dashboard", "home");
    await screenshots(page, "dashboard", "home-small", { size: SMALL_WINDOW });
    await page.locator("main").evaluate((main) => main.scrollTo(0, 640));
    await screenshots(page, "dashboard", "home-middle");
    await page.locator("main").evaluate((main) => main.scrollTo(0, main.scrollHeight));
    await screenshots(page, "dashboard", "home-lower");
    await screenshots(page, "dashboard", "home-lower-small", { size: SMALL_WINDOW });
    expectNoProblems();
  });

  it("opens a class's page, an event's page and a member's view", async () => {
    const { page, expectNoProblems } = await app().open("/");
    const { p } = await engineView(app());
    await panel(page, "Where it sits").getByRole("button", { name: /Equity funds/ }).click();
    await expect.poll(() => pathOf(page)).toBe("/investments");

    await page.goBack();
    await pageHeading(page, app().family!.familyName);
    await page.getByRole("heading", { name: "Coming up" }).waitFor();
    const event = p.events[0];
    await panel(page, "Coming up").getByRole("link", { name: new RegExp(event.title) }).first().click();
    await expect.poll(() => pathOf(page)).toBe(event.to);

    await page.goBack();
    await pageHeading(page, app().family!.familyName);
    await page.getByRole("heading", { name: "By member" }).waitFor();
    const first = p.byMember[0].member;
    await panel(page, "By member").getByRole("button", { name: new RegExp(first.name) }).click();
    await pageHeading(page, first.name);
    await page.getByText(/one member's view/).waitFor();
    expect(await page.getByRole("heading", { name: "By member" }).count()).toBe(0);
    await page.getByRole("complementary").getByRole("button", { name: new RegExp(first.name) }).click();
    await page.getByRole("menuitemradio", { name: "Whole family" }).click();
    await page.getByRole("heading", { name: "By member" }).waitFor();
    expectNoProblems();
    await page.close();
  });

  it("refreshes prices from the market stand-in and says so", async () => {
    const { page, expectNoProblems } = await app().open("/");
    await page.getByRole("button", { name: "Refresh prices", exact: true }).click();
    await page.getByText(/^Prices updated( · .*)?$/).waitFor();
    await page.getByText("Prices updated just now").waitFor();
    const stamp = await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = 'prices_updated_at'");
    expect(stamp).toHaveLength(1);
    await page.getByRole("region", { name: "Markets" }).waitFor();
    expectNoProblems();
    await page.close();
  });

  it("hides the market strip when the setting says so", async () => {
    await sql(app(), "INSERT OR REPLACE INTO settings(key, value) VALUES ('market_strip_hidden', '1')");
    const { page, expectNoProblems } = await app().open("/");
    await page.getByRole("heading", { name: "Wealth over time" }).waitFor();
    expect(await page.getByRole("region", { name: "Markets" }).count()).toBe(0);
    await sql(app(), "DELETE FROM settings WHERE key = 'market_strip_hidden'");
    expectNoProblems();
    await page.close();
  });
});

describe("an empty ledger", () => {
  const app = useApp({ path: "/", seed: false });

  it("invites the first import, then a member's empty view, then one member's dashboard without By member", async () => {
    // A first run that ended with its family step; before that the app resumes at the step.
    await sql(app(), "INSERT INTO settings(key, value) VALUES ('autolock_minutes', '10')");
    const first = await app().open("/");
    await first.page.getByText("Your ledger is empty").waitFor();
    await first.page.getByRole("button", { name: "Import a CAS statement" }).waitFor();
    await first.page.getByRole("button", { name: "Add an FD or PPF" }).waitFor();
    await screenshots(first.page, "dashboard", "empty");
    first.expectNoProblems();

    const asha = await throughHost(app(), () => saveMember({ name: "Asha Rao", relation: "Self" }));
    await first.page.evaluate((id) => localStorage.setItem("corvane.member", String(id)), asha);
    const memberView = await app().open("/");
    const { page } = memberView;
    await page.getByText("Nothing recorded for Asha Rao").waitFor();
    await screenshots(page, "dashboard", "empty-member");
    await page.getByRole("button", { name: "Show the whole family" }).click();
    await page.getByText("Your ledger is empty").waitFor();

    await throughHost(app(), () =>
      saveAsset({
        member_id: asha,
        type: "fd",
        name: "50100123456789",
        institution: "HDFC Bank",
        data: { principal: 200_000, rate: 7.1, start: "2026-01-10", maturity: "2027-01-10", compounding: "quarterly" },
      }),
    );
    memberView.expectNoProblems();
    const family = await app().open("/");
    await family.page.getByRole("heading", { name: "Where it sits" }).waitFor();
    await family.page.getByRole("heading", { name: "Largest holdings" }).waitFor();
    await family.page.getByText("whole family", { exact: false }).first().waitFor();
    expect(await family.page.getByRole("heading", { name: "By member" }).count()).toBe(0);
    family.expectNoProblems();
  });
});
