// The asset pages on the demo family: policies and a property added through
// the form and found on their category pages and in the ledger, an asset's
// own page, closing and reopening it, and an id that is not in the ledger.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { mergeNpsStatement, type NpsStatement } from "../web/finance";
import { sql, useApp } from "./support/app";
import { screenshots, SMALL_WINDOW } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";

const app = useApp({ path: "/insurance" });

const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first().waitFor();
const money = (text: string) => Number(text.replace(/[^\d]/g, ""));

async function tileValue(page: Page, label: string): Promise<number> {
  const tile = page.locator("div.min-w-0", { has: page.locator(".label-caps", { hasText: label }) }).first();
  return money(await tile.locator(".num").first().innerText());
}

async function pick(page: Page, title: string, choice: string) {
  const picker = page.getByRole("dialog", { name: title });
  await picker.getByRole("button", { name: new RegExp(`^${choice}`) }).click();
}

async function typeDate(page: Page, label: string, typed: string) {
  const field = page.getByRole("dialog").getByLabel(label, { exact: true });
  await field.fill(typed);
  await field.press("Tab");
}

type AssetRow = { id: number; member_id: number | null; data: string; is_closed: number; institution: string | null };
const assetNamed = async (name: string) => (await sql<AssetRow>(app(), "SELECT id, member_id, data, is_closed, institution FROM assets WHERE name = ?", [name]))[0];

describe("insurance", () => {
  it("shows the family's policies by type", async () => {
    const { page, expectNoProblems } = app().page;
    await pageHeading(page, "Insurance");
    await page.getByRole("heading", { name: "Term insurance" }).waitFor();
    await page.getByRole("heading", { name: "Health insurance" }).waitFor();
    // Insurance keeps the catalog's order whatever the values.
    const headings = await page.locator("section h2").allInnerTexts();
    expect(headings.indexOf("Term insurance")).toBeLessThan(headings.indexOf("Health insurance"));
    await page.waitForLoadState("networkidle");
    await screenshots(page, "assets", "insurance");
    expectNoProblems();
  });

  it("adds a term and a health policy at ₹1,000 a month each: ₹13,000 more a year", async () => {
    const { page, expectNoProblems } = app().page;
    const before = await tileValue(page, "Yearly premiums");

    await page.locator("header").getByRole("button", { name: "Add policy" }).click();
    await pick(page, "What would you like to add?", "Term life insurance");
    const term = page.getByRole("dialog", { name: "Add term policy" });
    await term.getByRole("button", { name: "Add term policy" }).click();
    await term.getByText("Enter a name you'll recognise").waitFor();
    await term.getByText("Enter the sum assured").waitFor();
    await term.getByLabel("Name").fill("Max Smart Term");
    await term.getByLabel("Insurer").fill("Max Life");
    await term.getByLabel("Sum assured (₹)").fill("1 cr");
    await term.getByLabel("Premium (₹)").fill("1000");
    await term.getByLabel("How often").selectOption("monthly");
    await term.getByText("= ₹1,00,00,000").waitFor();
    await screenshots(page, "assets", "form-term");
    await term.getByRole("button", { name: "Add term policy" }).click();
    await term.waitFor({ state: "detached" });
    await toast(page, "Saved");

    await page.locator("header").getByRole("button", { name: "Add policy" }).click();
    await pick(page, "What would you like to add?", "Health insurance");
    const health = page.getByRole("dialog", { name: "Add health policy" });
    await health.getByLabel("Name").fill("Niva Reassure");
    await health.getByLabel("Sum insured (₹)").fill("10 L");
    await health.getByLabel("Yearly premium (₹)").fill("1000");
    await health.getByRole("button", { name: "Add health policy" }).click();
    await health.waitFor({ state: "detached" });

    await expect.poll(() => tileValue(page, "Yearly premiums")).toBe(before + 13_000);
    const stored = await assetNamed("Max Smart Term");
    expect(JSON.parse(stored.data)).toMatchObject({ sum_assured: 10_000_000, premium: 1000, frequency: "monthly" });
    expect(stored.institution).toBe("Max Life");
    // Added from the whole family's view: it belongs to the first member.
    expect(stored.member_id).toBe(app().family!.members.asha.id);
    await page.getByRole("cell", { name: /Niva Reassure/ }).waitFor();
    expectNoProblems();
  });

  it("opens a term policy's page: figures, no chart; closes and reopens it", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByRole("cell", { name: /Max Smart Term/ }).click();
    await pageHeading(page, "Max Smart Term");
    await page.getByText("Sum assured", { exact: true }).first().waitFor();
    expect(await page.getByText("Value over time").count()).toBe(0);
    expect(await page.getByRole("button", { name: "Path not taken" }).count()).toBe(0);
    await page.waitForLoadState("networkidle");
    await screenshots(page, "assets", "detail-term");

    await page.getByRole("button", { name: "End policy" }).click();
    const dialog = page.getByRole("dialog", { name: "End policy: Max Smart Term" });
    await dialog.getByText("It moves to the ended list and stops counting in your net worth.", { exact: false }).waitFor();
    await dialog.getByRole("button", { name: "End policy" }).click();
    await toast(page, "Max Smart Term: ended");
    await page.getByRole("button", { name: "Reopen" }).waitFor();
    const closed = await assetNamed("Max Smart Term");
    expect(closed.is_closed).toBe(1);
    expect(JSON.parse(closed.data).closed).toEqual({ date: app().family!.today, amount: 0, how: "Ended" });

    await page.getByRole("button", { name: "Reopen" }).click();
    await toast(page, "Reopened");
    await page.getByRole("button", { name: "End policy" }).waitFor();
    const reopened = await assetNamed("Max Smart Term");
    expect(reopened.is_closed).toBe(0);
    expect(JSON.parse(reopened.data)).not.toHaveProperty("closed");
    expect(JSON.parse(reopened.data)).toMatchObject({ sum_assured: 10_000_000, premium: 1000 });
    expectNoProblems();
  });
});

describe("property and gold", () => {
  it("adds a plot through the pickers with its purchase, stamp duty and valuation", async () => {
    const { page, expectNoProblems } = await app().open("/property");
    await pageHeading(page, "Property & gold");
    await page.getByRole("heading", { name: "Real estate" }).waitFor();
    await page.waitForLoadState("networkidle");
    await screenshots(page, "assets", "property");
    // Narrow windows drop the lesser columns.
    const growthHeader = page.getByRole("columnheader", { name: /Growth a year/ });
    expect(await growthHeader.count()).toBe(1);
    await page.setViewportSize(SMALL_WINDOW);
    await expect.poll(() => growthHeader.count()).toBe(0);
    await screenshots(page, "assets", "property-small", { size: SMALL_WINDOW });
    await page.setViewportSize({ width: 1380, height: 900 });

    await page.locator("header").getByRole("button", { name: "Add property or gold" }).click();
    await pick(page, "What would you like to add?", "Real estate");
    await pick(page, "What kind of property?", "Plot for investment");
    const form = page.getByRole("dialog", { name: "Add property" });
    expect(await form.getByLabel("Type").inputValue()).toBe("Plot");
    expect(await form.getByLabel("Used as").inputValue()).toBe("vacant");
    await form.getByLabel("Name").fill("Mysuru plot");
    await form.getByLabel("Purchase price (₹)").fill("24,00,000");
    await typeDate(page, "Bought on", "10/04/2019");
    await form.getByLabel("Stamp duty & registration (₹)").fill("1.5 L");
    await form.getByLabel("Current market value (₹)").fill("40 L");
    await typeDate(page, "Valued on", "01/12/2026");
    await form.getByText("Value today ≈ ₹40,00,000").waitFor();
    await screenshots(page, "assets", "form-real-estate");
    await form.getByRole("button", { name: "Add property" }).click();
    await form.waitFor({ state: "detached" });
    await toast(page, "Saved");

    const { id, data } = await assetNamed("Mysuru plot");
    await page.waitForURL(`**/property/${id}`);
    await pageHeading(page, "Mysuru plot");
    expect(await sql(app(), "SELECT date, kind, amount FROM property_entries WHERE asset_id = ? ORDER BY kind", [id])).toEqual([
      { date: "2019-04-10", kind: "purchase", amount: 2_400_000 },
      { date: "2019-04-10", kind: "stamp_registration", amount: 150_000 },
    ]);
    expect(await sql(app(), "SELECT date, value, source FROM property_values WHERE asset_id = ?", [id])).toEqual([
      { date: "2026-12-01", value: 4_000_000, source: "Own estimate" },
    ]);
    const stored = JSON.parse(data);
    expect(stored).not.toHaveProperty("stamp_duty");
    expect(stored).toMatchObject({ kind: "Plot", use: "vacant", ledger: 1 });
    await page.waitForLoadState("networkidle");
    await screenshots(page, "assets", "detail-property");
    expectNoProblems();
  });

  it("offers today's value as the sale amount of gold", async () => {
    const gold = app().family!.assets.kamalaGold;
    const { page, expectNoProblems } = await app().open(`/property/${gold.id}`);
    await pageHeading(page, gold.name);
    await page.getByRole("button", { name: "Mark sold" }).click();
    const dialog = page.getByRole("dialog", { name: `Mark sold: ${gold.name}` });
    const value = await tileValue(page, "Value today");
    expect(money(await dialog.getByLabel("Sale amount (₹)").inputValue())).toBe(value);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    expectNoProblems();
  });

  it("charts an SGB's value over time on its page, and replays its money along another path", async () => {
    const sgb = app().family!.assets.ashaSgb;
    const { page, expectNoProblems } = await app().open(`/property/${sgb.id}`);
    await pageHeading(page, sgb.name);
    await page.getByText("Value over time").waitFor();
    await page.locator(".recharts-surface").first().waitFor();
    await page.waitForLoadState("networkidle");
    await screenshots(page, "assets", "detail-sgb");

    await page.getByRole("button", { name: "Path not taken" }).click();
    const paths = page.getByRole("dialog", { name: `Path not taken · ${sgb.name}` });
    await paths.getByText("Sovereign Gold Bond", { exact: false }).first().waitFor();
    // A bond has no renewed terms, so the comparison can only start at the beginning.
    expect(await paths.getByRole("button", { name: "A maturity" }).count()).toBe(0);
    await page.keyboard.press("Escape");
    await paths.waitFor({ state: "hidden" });
    expectNoProblems();
  });
});

describe("pension account", () => {
  // A statement as the import reads it, folded in by the engine the import uses.
  const statement: NpsStatement = {
    contributions: [
      { ref: "c1", date: "2026-05-10", particulars: "By voluntary contribution", employee: 50_000, employer: 0, total: 50_000 },
      { ref: "c2", date: "2026-08-10", particulars: "By employer contribution", employee: 0, employer: 30_000, total: 30_000 },
    ],
    period: { from: "2026-04-01", to: "2026-11-30" },
    value: 13_10_000,
    totalContribution: 9_80_000,
    totalWithdrawal: 0,
    charges: 1_240,
    xirr: 0.1042,
    schemeChoice: "Active choice",
    schemes: [
      { assetClass: "E", pfm: "HDFC Pension Fund", units: 12_000.5, nav: 65.4321, value: 7_85_200 },
      { assetClass: "G", pfm: "HDFC Pension Fund", units: 17_000.25, nav: 30.8765, value: 5_24_800 },
    ],
    navDate: "2026-11-30",
    pran: "110098765432",
    tier: "I",
  };

  it("shows an imported account's split, statements and contributions", async () => {
    const nps = app().family!.assets.vikramNps;
    const [{ data }] = await sql<{ data: string }>(app(), "SELECT data FROM assets WHERE id = ?", [nps.id]);
    const merged = mergeNpsStatement({ ...JSON.parse(data), source: "protean" }, statement).data;
    await app().host.invoke("db_execute", { sql: "UPDATE assets SET data = ? WHERE id = ?", params: [JSON.stringify(merged), nps.id] });

    const { page, expectNoProblems } = await app().open(`/fixed/${nps.id}`);
    await pageHeading(page, nps.name);
    await page.getByText("PRAN 110098765432", { exact: false }).waitFor();
    await page.getByText("XIRR from Protean, to 30 Nov 2026").waitFor();
    await page.getByText("Equity · Scheme E · 60%").waitFor();
    await page.getByText("Government securities · Scheme G · 40%").waitFor();
    await page.getByText("Charges deducted to date: ₹1,240 (taken as units, already inside the value)").waitFor();
    await page.getByText("FY 2026-27").waitFor();
    await page.getByRole("cell", { name: "By employer contribution" }).waitFor();
    expect(await page.getByText("This balance was typed in.", { exact: false }).count()).toBe(0);
    await page.waitForLoadState("networkidle");
    await screenshots(page, "assets", "detail-nps", { fullPage: true });
    expectNoProblems();
  });
});

describe("loans", () => {
  it("lists the home loan and offers the loan kinds before the form", async () => {
    const { page, expectNoProblems } = await app().open("/loans");
    await pageHeading(page, "Loans");
    await page.getByRole("cell", { name: new RegExp(app().family!.assets.homeLoan.name) }).waitFor();
    await page.waitForLoadState("networkidle");
    await screenshots(page, "assets", "loans");
    await page.locator("header").getByRole("button", { name: "Add loan" }).click();
    await pick(page, "What kind of loan?", "Car loan");
    const form = page.getByRole("dialog", { name: "Add car loan" });
    expect(await form.getByLabel("Loan type").inputValue()).toBe("Car loan");
    await screenshots(page, "assets", "form-loan");
    await form.getByRole("button", { name: "Cancel" }).click();
    expectNoProblems();
  });

  it("shows the page of an id that is not in the ledger", async () => {
    const { page, expectNoProblems } = await app().open("/loans/987654");
    await page.getByText("This holding isn't in your ledger any more.").waitFor();
    await page.getByRole("main").getByRole("link", { name: "Dashboard" }).waitFor();
    expectNoProblems();
  });
});
