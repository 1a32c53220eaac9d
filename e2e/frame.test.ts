// The app frame on the demo family: the sidebar's groups, counts and footer,
// the member switcher, and the route table's redirects.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { assetTypeOf } from "../web/finance";
import { sql, useApp } from "./support/app";
import { SMALL_WINDOW, screenshots } from "./support/screenshots";

const app = useApp({ path: "/" });

const sidebar = (page: Page) => page.getByRole("complementary");
const nav = (page: Page) => page.getByRole("navigation", { name: "Main" });
const pathOf = (page: Page) => new URL(page.url()).pathname;

/** The count a sidebar link shows, or null when it shows none. */
async function shownCount(page: Page, label: string): Promise<number | null> {
  const text = (await nav(page).getByRole("link", { name: new RegExp(`^${label}`) }).innerText()).trim();
  const count = /(\d+)$/.exec(text);
  return count ? Number(count[1]) : null;
}

/** What the ledger holds, counted without the portfolio engine. */
async function ledgerCounts(memberId: number | null): Promise<Record<string, number | undefined>> {
  const scope = memberId === null ? "" : " AND member_id = ?";
  const params = memberId === null ? [] : [memberId];
  const assets = await sql<{ type: string }>(app(), `SELECT type FROM assets WHERE is_closed = 0${scope}`, params);
  const byCategory: Record<string, number> = {};
  for (const { type } of assets) {
    const category = assetTypeOf(type)?.category ?? "none";
    byCategory[category] = (byCategory[category] ?? 0) + 1;
  }
  const held = await sql<{ held: number }>(
    app(),
    "SELECT COUNT(*) AS held FROM (SELECT instrument_id, member_id, " +
      "SUM(CASE WHEN type IN ('buy','sip','bonus','switch_in','demerger_in') THEN units " +
      "WHEN type IN ('sell','switch_out','demerger_out') THEN -units ELSE 0 END) AS units " +
      `FROM transactions WHERE 1 = 1${scope} GROUP BY instrument_id, member_id) WHERE units > 0.0001`,
    params,
  );
  return { investments: held[0].held, ...byCategory };
}

describe("the app frame", () => {
  it("shows the sidebar with its groups, the counts of what the family holds, and the footer", async () => {
    const { page, expectNoProblems } = app().page;
    await nav(page).waitFor();
    for (const heading of ["Overview", "Assets", "Liabilities", "Records"]) {
      await sidebar(page).getByRole("heading", { name: heading }).waitFor();
    }
    const expected = await ledgerCounts(null);
    await expect.poll(() => shownCount(page, "Investments")).toBe(expected.investments);
    expect(await shownCount(page, "Fixed income")).toBe(expected.fixed ?? null);
    expect(await shownCount(page, "Property & gold")).toBe(expected.property ?? null);
    expect(await shownCount(page, "Insurance")).toBe(expected.insurance ?? null);
    expect(await shownCount(page, "Loans")).toBe(expected.loan ?? null);
    expect(await shownCount(page, "Dashboard")).toBeNull();

    expect(await nav(page).getByRole("link", { name: "Dashboard" }).getAttribute("aria-current")).toBe("page");
    await sidebar(page).getByText("Encrypted on this device").waitFor();
    await sidebar(page).getByText("Backup · never").waitFor();
    await sidebar(page).getByText(/^Prices · (\d+ h ago|\d+ min ago|just now)$/).waitFor();
    await screenshots(page, "frame", "app");
    await screenshots(page, "frame", "app-small", { size: SMALL_WINDOW });
    expectNoProblems();
  });

  it("shows the later backup in the footer", async () => {
    await sql(app(), "INSERT INTO settings(key, value) VALUES ('last_backup_at', '2026-12-01T09:00:00Z'), ('last_drive_backup_at', '2026-11-20T09:00:00Z')");
    const { page, expectNoProblems } = await app().open("/");
    await sidebar(page).getByText("Backup · 1 Dec 2026").waitFor();
    expectNoProblems();
    await page.close();
  });

  it("switches to one member and back, and keeps the choice", async () => {
    const { page, expectNoProblems } = await app().open("/");
    const vikram = app().family!.members.vikram;
    const switcher = sidebar(page).getByRole("button", { name: /Whole family/ });
    await switcher.waitFor();
    await expect.poll(() => switcher.innerText()).toContain("4 members");
    await switcher.click();
    const menu = page.getByRole("menu");
    const choices = await menu.getByRole("menuitemradio").allInnerTexts();
    // Each member's line starts with the initials of its avatar.
    expect(choices.map((text) => text.split("\n").at(-1))).toEqual([
      "Whole family",
      "Asha Rao",
      "Vikram Rao",
      "Meera Rao",
      "Kamala Rao",
    ]);
    await screenshots(page, "frame", "member-menu");
    await menu.getByRole("menuitemradio", { name: "Vikram Rao" }).click();
    expect(await menu.count()).toBe(0);
    const chosen = sidebar(page).getByRole("button", { name: /Vikram Rao/ });
    expect(await chosen.innerText()).toContain("Spouse");
    expect(await page.evaluate(() => localStorage.getItem("corvane.member"))).toBe(String(vikram.id));
    const his = await ledgerCounts(vikram.id);
    await expect.poll(() => shownCount(page, "Loans")).toBe(his.loan ?? null);
    expect(await shownCount(page, "Investments")).toBe(his.investments);

    await page.reload();
    await sidebar(page).getByRole("button", { name: /Vikram Rao/ }).waitFor();
    await sidebar(page).getByRole("button", { name: /Vikram Rao/ }).click();
    await page.mouse.click(900, 500);
    expect(await page.getByRole("menu").count()).toBe(0);
    await sidebar(page).getByRole("button", { name: /Vikram Rao/ }).click();
    await page.getByRole("menuitemradio", { name: "Whole family" }).click();
    expect(await page.evaluate(() => localStorage.getItem("corvane.member"))).toBe("");
    await sidebar(page).getByRole("button", { name: /Whole family/ }).click();
    await page.getByRole("menuitem", { name: "Manage members…" }).click();
    await expect.poll(() => pathOf(page)).toBe("/members");
    expectNoProblems();
    await page.close();
  });

  it.each([
    ["/fixed/nps/5", "/fixed/5"],
    ["/no/such/page", "/"],
    ["/investments/12-3", "/investments/12-3"],
  ])("%s lands on %s", async (path, landed) => {
    const { page, expectNoProblems } = await app().open(path);
    await expect.poll(() => pathOf(page)).toBe(landed);
    await nav(page).waitFor();
    expectNoProblems();
    await page.close();
  });

  it("marks the page being shown in the sidebar", async () => {
    const { page, expectNoProblems } = await app().open("/");
    await nav(page).getByRole("link", { name: /^Loans/ }).click();
    await expect.poll(() => pathOf(page)).toBe("/loans");
    await expect.poll(() => nav(page).getByRole("link", { name: /^Loans/ }).getAttribute("aria-current")).toBe("page");
    expect(await nav(page).getByRole("link", { name: "Dashboard" }).getAttribute("aria-current")).toBeNull();
    expectNoProblems();
    await page.close();
  });
});
