// The investments and holding pages in Chromium on the demo family: the list
// against the finance engine, filtering and sorting, ?add=1, adding a fund and
// a share through the add dialog, and a holding's figures, trades, edits,
// deletions, AMFI link and trading-code change, each checked on screen and in
// the ledger.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { computePortfolio, loadPortfolioData, type Portfolio } from "../web/finance";
import { formatDate, formatMoney } from "../web/format";
import { hostBridge } from "../web/data/testing/devhost";
import { installBridge } from "../web/data/testing/installBridge";
import { type App, DEMO_TODAY, sql, useApp } from "./support/app";
import { SMALL_WINDOW, screenshots } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";

const pathOf = (page: Page) => new URL(page.url()).pathname;
const asksToAdd = (page: Page) => new URL(page.url()).searchParams.has("add");
const group = (page: Page, title: string) => page.locator("section").filter({ has: page.getByRole("heading", { name: title }) });
const dialog = (page: Page) => page.getByRole("dialog");
const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).waitFor();

/** The engine's whole-family view of the same ledger the page reads. */
async function engineView(app: App): Promise<Portfolio> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    return computePortfolio(await loadPortfolioData(), null, DEMO_TODAY);
  } finally {
    uninstall();
  }
}

const rowNames = async (page: Page, title: string) =>
  group(page, title)
    .locator("tbody tr.row td:first-child div.font-medium")
    .allInnerTexts();

// A made-up share the demo family does not hold, with a year of closes.
const steel = { symbol: "ORBITSTEEL.NS", name: "Orbit Steel Ltd" };
const steelDays = (from: number) =>
  Array.from({ length: 30 }, (_, i) => ({ date: new Date(Date.parse(`${DEMO_TODAY}T00:00:00Z`) - (29 - i) * 86_400_000).toISOString().slice(0, 10), close: from + i }));

describe("the investments pages", () => {
  const app = useApp({ path: "/investments" });

  it("lists every open holding under its class with the engine's figures, filters and sorts", async () => {
    const { page, expectNoProblems } = app().page;
    const p = await engineView(app());
    await pageHeading(page, "Investments");
    const open = p.positions.filter((position) => !position.closed);
    const openValue = open.reduce((sum, position) => sum + position.value, 0);
    await page.getByText(formatMoney(openValue), { exact: true }).first().waitFor();
    for (const title of ["Stocks & ETFs", "Equity funds", "Debt & hybrid funds"]) await group(page, title).waitFor();
    expect(await page.locator("tbody tr.row").count()).toBe(open.length);
    const infy = open.find((position) => position.instrument.name === "Infosys Ltd")!;
    const infyRow = page.locator("tbody tr.row").filter({ hasText: "Infosys Ltd" });
    expect(await infyRow.innerText()).toContain(formatMoney(infy.value));
    await screenshots(page, "investments", "list");
    await screenshots(page, "investments", "list-small", { size: SMALL_WINDOW });
    await page.locator("main").evaluate((main) => main.scrollTo(0, 700));
    await screenshots(page, "investments", "list-tables");
    await page.locator("main").evaluate((main) => main.scrollTo(0, 0));

    // Search: a ticker keeps its one row.
    await page.getByLabel("Search name, ticker, folio").fill("infy");
    await expect.poll(() => page.locator("tbody tr.row").count()).toBe(1);
    await page.getByLabel("Search name, ticker, folio").fill("no such holding");
    await page.getByText("No holdings match these filters.").waitFor();
    await page.getByLabel("Search name, ticker, folio").fill("");

    // A holder keeps theirs; sorting by name the first time runs A to Z.
    const vikram = app().family!.members.vikram;
    await page.getByLabel("Holder").selectOption(String(vikram.id));
    const vikrams = open.filter((position) => position.memberId === vikram.id).length;
    await expect.poll(() => page.locator("tbody tr.row").count()).toBe(vikrams);
    await page.getByLabel("Holder").selectOption("");
    await group(page, "Stocks & ETFs").getByRole("button", { name: "Share / ETF" }).click();
    const names = await rowNames(page, "Stocks & ETFs");
    expect(names).toEqual([...names].sort((a, b) => a.toLowerCase().localeCompare(b.toLowerCase())));
    // The sold tab has nothing in the demo family.
    await page.getByRole("button", { name: /^Sold/ }).click();
    await page.getByText("Nothing sold yet.").waitFor();
    expectNoProblems();
  });

  it("opens the add dialog for ?add=1 once, and not again on reload", async () => {
    const { page, expectNoProblems } = await app().open("/investments?add=1");
    await dialog(page).getByText("What would you like to add?").waitFor();
    await expect.poll(() => asksToAdd(page)).toBe(false);
    expect(pathOf(page)).toBe("/investments");
    await screenshots(page, "investments", "add-dialog");
    await page.reload();
    await pageHeading(page, "Investments");
    await page.locator("tbody tr.row").first().waitFor();
    expect(await dialog(page).count()).toBe(0);
    expectNoProblems();
  });

  it("adds a fund of 10 units at 150 for a member who had none", async () => {
    const { page, expectNoProblems } = await app().open("/investments");
    const { members, instruments } = app().family!;
    await page.getByRole("button", { name: "Add investment" }).click();
    await dialog(page).getByRole("button", { name: /^Mutual fund/ }).click();
    await dialog(page).getByLabel("Belongs to").selectOption(String(members.meera.id));
    await dialog(page).getByLabel("Search").fill("parag flexi");
    await dialog(page).getByRole("option", { name: /Parag Parikh Flexi Cap/ }).first().click();
    await dialog(page).getByText("First transaction · Parag Parikh Flexi Cap Fund · Direct").waitFor();
    await dialog(page).getByLabel("Units").fill("10");
    await dialog(page).getByLabel("Price per unit (₹)").fill("150");
    await dialog(page).getByText("Units × price = 1,500").waitFor();
    await screenshots(page, "investments", "first-transaction");
    await dialog(page).getByRole("button", { name: "Add transaction" }).click();
    await toast(page, "Investment added");
    await expect.poll(() => group(page, "Equity funds").locator("tbody tr.row").filter({ hasText: "Meera" }).count()).toBe(1);
    expect(
      await sql(app(), "SELECT type, units, price, amount_minor, source FROM transactions WHERE instrument_id = ? AND member_id = ?", [
        instruments.flexi.id,
        members.meera.id,
      ]),
    ).toEqual([{ type: "buy", units: 10, price: 150, amount_minor: 150_000, source: "manual" }]);
    expectNoProblems();
  });

  it("adds a share found through the market search", async () => {
    const { page, expectNoProblems } = await app().open("/investments");
    app().market.setSearchHits([
      { symbol: steel.symbol, name: steel.name, exchange: "NSE", quoteType: "EQUITY" },
      { symbol: "ORBIT", name: "Orbit Inc", exchange: "NYSE", quoteType: "EQUITY" },
    ]);
    app().market.setChart(steel.symbol, { days: steelDays(400) });
    await page.getByRole("button", { name: "Add investment" }).click();
    await dialog(page).getByRole("button", { name: /^Indian stock/ }).click();
    await dialog(page).getByLabel("Search").fill("orbit");
    // The US listing is left to the international search.
    await dialog(page).getByRole("option", { name: /Orbit Steel Ltd/ }).waitFor();
    expect(await dialog(page).getByRole("option", { name: /Orbit Inc/ }).count()).toBe(0);
    await dialog(page).getByRole("option", { name: /Orbit Steel Ltd/ }).click();
    await dialog(page).getByLabel("Units").fill("20");
    await dialog(page).getByLabel("Total amount (₹)").fill("8,400");
    await dialog(page).getByRole("button", { name: "Add transaction" }).click();
    await toast(page, "Investment added");
    await group(page, "Stocks & ETFs").locator("tbody tr.row").filter({ hasText: steel.name }).waitFor();
    const [stored] = await sql<{ kind: string; symbol: string; currency: string; units: number; price: number; amount_minor: number }>(
      app(),
      "SELECT i.kind, i.symbol, i.currency, t.units, t.price, t.amount_minor FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE i.symbol = ?",
      [steel.symbol],
    );
    expect(stored).toEqual({ kind: "stock", symbol: steel.symbol, currency: "INR", units: 20, price: 420, amount_minor: 840_000 });
    expectNoProblems();
  });

  it("shows a holding's figures, and records a sale, an edit and a deletion", async () => {
    const { instruments } = app().family!;
    const infy = instruments.infy;
    const { page, expectNoProblems } = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    const pos = (await engineView(app())).positions.find((position) => position.instrument.id === infy.id && position.memberId === infy.memberId)!;
    await pageHeading(page, "Infosys Ltd");
    // The headline figures come first; the gains panel below repeats some of them.
    await page.getByText(formatMoney(pos.value), { exact: true }).first().waitFor();
    await page.getByText(formatMoney(pos.invested), { exact: true }).first().waitFor();
    await page.getByText(formatMoney(pos.value - pos.invested), { exact: true }).first().waitFor();
    await page.getByText("Transactions", { exact: true }).waitFor();
    await screenshots(page, "investments", "holding");
    await screenshots(page, "investments", "holding-small", { size: SMALL_WINDOW });

    await page.getByRole("button", { name: "Add transaction" }).click();
    await dialog(page).getByLabel("Type").selectOption("sell");
    await dialog(page).getByLabel("Units").fill("5");
    await dialog(page).getByLabel("Total amount (₹)").fill("800");
    await dialog(page).getByRole("button", { name: "Add transaction" }).click();
    await expect.poll(() => dialog(page).count()).toBe(0);
    const sale = async () =>
      sql<{ id: number; units: number; price: number; amount_minor: number }>(
        app(),
        "SELECT id, units, price, amount_minor FROM transactions WHERE instrument_id = ? AND member_id = ? AND type = 'sell' AND date = ?",
        [infy.id, infy.memberId, DEMO_TODAY],
      );
    await expect.poll(sale).toEqual([expect.objectContaining({ units: -5, price: 160, amount_minor: -80_000 })]);

    // 5 × 160 is the amount, so the edit form leaves it to be worked out again.
    await expect.poll(() => page.getByRole("button", { name: /^Edit Sell on/ }).count()).toBe(2);
    await page.getByRole("button", { name: /^Edit Sell on/ }).first().click();
    await dialog(page).getByText("Units × price = 800").waitFor();
    expect(await dialog(page).getByLabel("Total amount (₹)").inputValue()).toBe("");
    await dialog(page).getByLabel("Total amount (₹)").fill("900");
    await dialog(page).getByLabel("Price per unit (₹)").fill("180");
    await dialog(page).getByRole("button", { name: "Save changes" }).click();
    await toast(page, "Transaction updated");
    await expect.poll(sale).toEqual([expect.objectContaining({ units: -5, price: 180, amount_minor: -90_000 })]);

    await expect.poll(() => page.getByRole("button", { name: /^Edit Sell on/ }).first().getAttribute("aria-label")).toBe(`Edit Sell on ${formatDate(DEMO_TODAY)}`);
    await page.getByRole("button", { name: /^Delete Sell on/ }).first().click();
    await expect.poll(sale).toEqual([]);
    expectNoProblems();
  });

  it("keeps the AMFI link dialog open when the scheme already prices another fund", async () => {
    const { flexi, index } = app().family!.instruments;
    const { page, expectNoProblems } = await app().open(`/investments/${index.id}-${index.memberId}`);
    await page.getByRole("button", { name: "Change scheme" }).click();
    await dialog(page).getByLabel("Search AMFI schemes by name").fill("parag flexi");
    await dialog(page).getByRole("button", { name: /Parag Parikh Flexi Cap/ }).first().click();
    await dialog(page).getByText(`That scheme is already tracked as “${flexi.name}”.`).waitFor();
    await screenshots(page, "investments", "amfi-link");
    const [stored] = await sql<{ amfi_code: string }>(app(), "SELECT amfi_code FROM instruments WHERE id = ?", [index.id]);
    expect(stored.amfi_code).not.toBe(null);
    await dialog(page).getByRole("button", { name: "Close" }).click();
    expectNoProblems();
  });

  it("gives a share that lost its prices a new trading code, and undoes it", async () => {
    const [steelRow] = await sql<{ id: number }>(app(), "SELECT id FROM instruments WHERE symbol = ?", [steel.symbol]);
    // The old code stopped trading three weeks ago.
    const old = steelDays(400).slice(0, 9);
    await sql(app(), "DELETE FROM prices WHERE instrument_id = ?", [steelRow.id]);
    app().market.setChart(steel.symbol, { days: old });
    app().market.setChart("ORBITMET.NS", { days: steelDays(430) });
    const { page, expectNoProblems } = await app().open(`/investments/${steelRow.id}-${app().family!.members.asha.id}`);
    await page.getByText(/No price (yet|since)/).first().waitFor();
    await page.getByRole("button", { name: "Set new code" }).click();
    await dialog(page).getByLabel("NSE code (or a Yahoo code)").fill("nosuchcode");
    await dialog(page).getByRole("button", { name: "Use NOSUCHCODE.NS" }).click();
    await dialog(page).getByText("Yahoo has no price for NOSUCHCODE.NS either.", { exact: false }).waitFor();
    await dialog(page).getByLabel("NSE code (or a Yahoo code)").fill(" orbitmet ");
    await dialog(page).getByRole("button", { name: "Use ORBITMET.NS" }).click();
    await toast(page, `${steel.name} now uses ORBITMET.NS`);
    await page.getByText("now trades as", { exact: false }).waitFor();
    expect(await sql(app(), "SELECT symbol FROM instruments WHERE id = ?", [steelRow.id])).toEqual([{ symbol: "ORBITMET.NS" }]);
    await page.getByRole("button", { name: "Undo" }).click();
    await toast(page, `Back to ${steel.symbol}`);
    expect(await sql(app(), "SELECT symbol FROM instruments WHERE id = ?", [steelRow.id])).toEqual([{ symbol: steel.symbol }]);
    expectNoProblems();
  });

  it("deletes a holding and shows its address as gone", async () => {
    const { members, instruments } = app().family!;
    const path = `/investments/${instruments.flexi.id}-${members.meera.id}`;
    const { page, expectNoProblems } = await app().open(path);
    await page.getByRole("button", { name: "Delete", exact: true }).first().click();
    await page.getByText("All 1 transactions for Parag Parikh Flexi Cap Fund · Direct (Meera Rao) will be deleted.", { exact: false }).waitFor();
    await dialog(page).getByRole("button", { name: "Delete" }).click();
    await toast(page, "Holding deleted");
    await expect.poll(() => pathOf(page)).toBe("/investments");
    expect(await sql(app(), "SELECT count(*) AS n FROM transactions WHERE instrument_id = ? AND member_id = ?", [instruments.flexi.id, members.meera.id])).toEqual([{ n: 0 }]);
    // Asha's holding of the same fund stays.
    expect(await sql(app(), "SELECT count(*) AS n FROM instruments WHERE id = ?", [instruments.flexi.id])).toEqual([{ n: 1 }]);
    expectNoProblems();
    const gone = await app().open(path);
    await gone.page.getByText("This holding isn't in your ledger any more.").waitFor();
    gone.expectNoProblems();
  });
});

