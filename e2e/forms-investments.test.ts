// The investments area's forms in Chromium on the demo family, typed as
// people mistype: a transaction dated in the future, on no such day or on no
// day at all; a manual price and a SIP without a date; a SIP that ends before
// it starts; a negative amount and figures past what the ledger holds; a split
// suggestion clicked twice; split and demerger rows saved unchanged; a
// dividend corrected to nonsense. Each is checked on screen and in the ledger:
// nothing written, or written exactly once.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { dbExecute } from "../web/data";
import { hostBridge } from "../web/data/testing/devhost";
import { installBridge } from "../web/data/testing/installBridge";
import { formatDate, formatTypedDate } from "../web/format";
import { type App, DEMO_TODAY, sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";

const dialog = (page: Page) => page.getByRole("dialog");
const section = (page: Page, title: string) => page.locator("section").filter({ has: page.getByRole("heading", { name: title, exact: true }) });
const count = async (app: App, query: string, params: (string | number)[]) => (await sql<{ n: number }>(app, `SELECT count(*) AS n FROM ${query}`, params))[0].n;

/** Writes rows straight to the ledger, as a statement import or an older version would have. */
async function write(app: App, statements: [string, (string | number | null)[]][]): Promise<number[]> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    const ids: number[] = [];
    for (const [query, params] of statements) ids.push((await dbExecute(query, params)).last_insert_id);
    return ids;
  } finally {
    uninstall();
  }
}

describe("the investments forms", () => {
  const app = useApp({ path: "/investments" });

  /** Infosys, held by Asha, with its "Add transaction" dialog open. */
  async function addTransaction() {
    const infy = app().family!.instruments.infy;
    const watched = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    await watched.page.getByRole("heading", { name: "Infosys Ltd", level: 1 }).waitFor();
    await watched.page.getByRole("button", { name: "Add transaction" }).click();
    await dialog(watched.page).getByText("Add transaction", { exact: true }).first().waitFor();
    const rows = () => count(app(), "transactions WHERE instrument_id = ? AND member_id = ?", [infy.id, infy.memberId]);
    return { ...watched, infy, rows, before: await rows() };
  }

  describe("Add transaction", () => {
    it.each([
      { typed: "31/12/2027", message: `On or before ${formatTypedDate(DEMO_TODAY, "dd/mm/yyyy")}` },
      { typed: "32/13/2026", message: "Use DD/MM/YYYY" },
      { typed: "", message: "Enter the date" },
    ])("refuses the date $typed and stores nothing", async ({ typed, message }) => {
      const { page, rows, before, expectNoProblems } = await addTransaction();
      const form = dialog(page);
      await form.getByLabel("Units").fill("10");
      await form.getByLabel("Price per unit (₹)").fill("1500");
      await form.getByLabel("Date").fill(typed);
      await form.getByRole("button", { name: "Add transaction" }).click();
      await form.getByText(message, { exact: true }).waitFor();
      expect(await form.getByLabel("Date").inputValue()).toBe(typed);
      expect(await rows()).toBe(before);
      if (typed === "31/12/2027") await screenshots(page, "forms-investments", "transaction-date-refused");
      await form.getByRole("button", { name: "Cancel" }).click();
      expect(await rows()).toBe(before);
      expectNoProblems();
    });

    it("refuses a purchase for −500, then takes it once corrected and saves it once for a double Enter", async () => {
      const { page, infy, rows, before, expectNoProblems } = await addTransaction();
      const form = dialog(page);
      await form.getByLabel("Units").fill("10");
      await form.getByLabel("Total amount (₹)").fill("-500");
      await form.getByRole("button", { name: "Add transaction" }).click();
      await form.getByText("Enter an amount above ₹0", { exact: true }).waitFor();
      expect(await rows()).toBe(before);
      await screenshots(page, "forms-investments", "transaction-amount-refused");

      await form.getByLabel("Total amount (₹)").fill("500");
      await expect.poll(() => form.getByText("Enter an amount above ₹0", { exact: true }).count()).toBe(0);
      // Two Enters as fast as keys go: the second lands while the first is saving.
      await form.getByLabel("Total amount (₹)").focus();
      await page.keyboard.press("Enter");
      await page.keyboard.press("Enter");
      await expect.poll(() => dialog(page).count()).toBe(0);
      expect(await rows()).toBe(before + 1);
      expect(
        await sql(app(), "SELECT type, units, price, amount_minor FROM transactions WHERE instrument_id = ? AND member_id = ? ORDER BY id DESC LIMIT 1", [infy.id, infy.memberId]),
      ).toEqual([{ type: "buy", units: 10, price: 50, amount_minor: 50_000 }]);
      expectNoProblems();
    });

    it("refuses 1e12 units for ₹1e14, past what the ledger holds exactly", async () => {
      const { page, rows, before, expectNoProblems } = await addTransaction();
      const form = dialog(page);
      await form.getByLabel("Units").fill("1000000000000");
      await form.getByLabel("Total amount (₹)").fill("100000000000000");
      await form.getByRole("button", { name: "Add transaction" }).click();
      await form.getByText("Enter at most 100 crore units", { exact: true }).waitFor();
      await form.getByText("Enter at most ₹10,000 crore", { exact: true }).waitFor();
      expect(await rows()).toBe(before);
      expectNoProblems();
    });
  });

  it("Set price refuses a cleared date and stores no price", async () => {
    const infy = app().family!.instruments.infy;
    const { page, expectNoProblems } = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    await page.getByRole("heading", { name: "Infosys Ltd", level: 1 }).waitFor();
    const prices = () => count(app(), "prices WHERE instrument_id = ?", [infy.id]);
    const before = await prices();
    await page.getByRole("button", { name: "Set price" }).first().click();
    const form = dialog(page);
    await form.getByLabel("Price on").fill("");
    await form.getByLabel("Price per unit").fill("1,520");
    await form.getByRole("button", { name: "Save" }).click();
    await form.getByText("Enter the date", { exact: true }).waitFor();
    expect(await prices()).toBe(before);
    expect(await count(app(), "prices WHERE instrument_id = ? AND date = ''", [infy.id])).toBe(0);
    expectNoProblems();
  });

  describe("SIP plan", () => {
    async function newPlan() {
      const flexi = app().family!.instruments.flexi;
      const watched = await app().open(`/investments/${flexi.id}-${flexi.memberId}`);
      await section(watched.page, "SIP").getByRole("button", { name: "Another SIP" }).click();
      await dialog(watched.page).getByText("Set up a SIP", { exact: true }).waitFor();
      const plans = () => count(app(), "sips WHERE instrument_id = ?", [flexi.id]);
      return { ...watched, flexi, plans, before: await plans() };
    }

    it("refuses a cleared first instalment", async () => {
      const { page, plans, before, expectNoProblems } = await newPlan();
      const form = dialog(page);
      await form.getByLabel("Amount (₹)").fill("5,000");
      await form.getByLabel("First instalment on").fill("");
      await form.getByRole("button", { name: "Set up SIP" }).click();
      await form.getByText("Enter the first instalment's date", { exact: true }).waitFor();
      expect(await plans()).toBe(before);
      expect(await count(app(), "sips WHERE start = ''", [])).toBe(0);
      expectNoProblems();
    });

    it("refuses an end before the start, clears the sentence once mended and saves that end once", async () => {
      const { page, flexi, plans, before, expectNoProblems } = await newPlan();
      const form = dialog(page);
      await form.getByLabel("Amount (₹)").fill("4,321");
      await form.getByLabel("Ends on").fill("01/12/2026");
      await form.getByRole("button", { name: "Set up SIP" }).click();
      const refusal = form.getByText(`On or after ${formatTypedDate(DEMO_TODAY, "dd/mm/yyyy")}`, { exact: true });
      await refusal.waitFor();
      expect(await plans()).toBe(before);
      await screenshots(page, "forms-investments", "sip-end-refused");

      await form.getByLabel("Ends on").fill("15/12/2027");
      await expect.poll(() => refusal.count()).toBe(0);
      await form.getByRole("button", { name: "Set up SIP" }).dblclick();
      await page.getByText("SIP set up", { exact: true }).waitFor();
      expect(await plans()).toBe(before + 1);
      expect(await sql(app(), "SELECT start, end_date FROM sips WHERE instrument_id = ? AND amount = 4321", [flexi.id])).toEqual([{ start: DEMO_TODAY, end_date: "2027-12-15" }]);
      expectNoProblems();
    });
  });

  it("adds a split's bonus share once for a double click", async () => {
    const asha = app().family!.members.asha;
    const symbol = "THRICECO.NS";
    const days = Array.from({ length: 200 }, (_, i) => ({ date: new Date(Date.UTC(2023, 0, 2 + i * 7)).toISOString().slice(0, 10), close: 1000 + (i % 5) }));
    app().market.setChart(symbol, { days: days.filter((day) => day.date <= DEMO_TODAY), splits: [{ date: "2024-06-10", ratio: 1.5 }] });
    const [instrumentId] = await write(app(), [["INSERT INTO instruments(kind, name, symbol, currency) VALUES ('stock', 'Thrice Co Ltd', ?, 'INR')", [symbol]]]);
    await write(app(), [
      ["INSERT INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, source) VALUES (?, ?, '2023-03-01', 'buy', 3, 1500, 450000, 'manual')", [instrumentId, asha.id]],
    ]);
    const { page, expectNoProblems } = await app().open(`/investments/${instrumentId}-${asha.id}`);
    await page.getByRole("heading", { name: "Thrice Co Ltd", level: 1 }).waitFor();
    await page.getByRole("button", { name: "Add 1 shares" }).dblclick();
    await page.getByText("Added 1 bonus shares", { exact: true }).waitFor();
    await expect.poll(() => page.getByRole("button", { name: "Add 1 shares" }).count()).toBe(0);
    expect(await sql(app(), "SELECT type, units FROM transactions WHERE instrument_id = ? AND type = 'bonus'", [instrumentId])).toEqual([{ type: "bonus", units: 1 }]);
    expectNoProblems();
  });

  it.each([
    { name: "a split (10 units, no price)", type: "split", label: "Split", units: 10, price: null, amount: 0 },
    { name: "a demerger's parent row", type: "demerger_out", label: "Demerger out", units: 0, price: 0.35, amount: -70_012 },
    { name: "a demerger's new shares", type: "demerger_in", label: "Demerger in", units: 12, price: 58.3433, amount: 70_012 },
  ])("saves $name opened and saved unchanged exactly as stored", async ({ type, label, units, price, amount }) => {
    const asha = app().family!.members.asha;
    // A priced share, so that the form has a price to look up for the row's day.
    const symbol = `KEPT${type.toUpperCase().replace("_", "")}.NS`;
    const days = Array.from({ length: 200 }, (_, i) => ({ date: new Date(Date.UTC(2023, 0, 2 + i * 7)).toISOString().slice(0, 10), close: 253.81 }));
    app().market.setChart(symbol, { days: days.filter((day) => day.date <= DEMO_TODAY) });
    const [instrumentId] = await write(app(), [["INSERT INTO instruments(kind, name, symbol, currency) VALUES ('stock', ?, ?, 'INR')", [`Kept ${label} Ltd`, symbol]]]);
    const [, id] = await write(app(), [
      ["INSERT INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, source) VALUES (?, ?, '2023-03-01', 'buy', 5, 200, 100000, 'manual')", [instrumentId, asha.id]],
      [
        "INSERT INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, note, source) VALUES (?, ?, '2024-06-12', ?, ?, ?, ?, 'kept', 'manual')",
        [instrumentId, asha.id, type, units, price, amount],
      ],
    ]);
    const stored = await sql(app(), "SELECT * FROM transactions WHERE id = ?", [id]);
    const { page, expectNoProblems } = await app().open(`/investments/${instrumentId}-${asha.id}`);
    await page.getByRole("heading", { name: `Kept ${label} Ltd`, level: 1 }).waitFor();
    await page.getByRole("button", { name: `Edit ${label} on ${formatDate("2024-06-12")}` }).click();
    const form = dialog(page);
    expect(await form.getByLabel("Type").inputValue()).toBe(type);
    await page.waitForLoadState("networkidle");
    await form.getByRole("button", { name: "Save changes" }).click();
    await page.getByText("Transaction updated", { exact: true }).waitFor();
    expect(await sql(app(), "SELECT * FROM transactions WHERE id = ?", [id])).toEqual(stored);
    expectNoProblems();
  });

  it("refuses a dividend corrected to 0, abc or −5, puts the stored amount back, and takes a mended one once", async () => {
    const infy = app().family!.instruments.infy;
    const { page, expectNoProblems } = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    await page.getByRole("heading", { name: "Infosys Ltd", level: 1 }).waitFor();
    const dividends = section(page, "Dividends");
    const field = dividends.getByLabel(/^Amount received on /).first();
    await field.waitFor();
    await page.waitForLoadState("networkidle");
    const [{ id, amount_minor: storedPaise }] = await sql<{ id: number; amount_minor: number }>(
      app(),
      "SELECT id, amount_minor FROM transactions WHERE instrument_id = ? AND member_id = ? AND type = 'dividend' ORDER BY date DESC, id DESC LIMIT 1",
      [infy.id, infy.memberId],
    );
    const storedText = (Math.abs(storedPaise) / 100).toFixed(2);
    expect(await field.inputValue()).toBe(storedText);
    for (const [typed, message] of [
      ["0", "Enter an amount above ₹0"],
      ["abc", "Enter an amount, like 25,000 or 1.5L"],
      ["-5", "Enter an amount above ₹0"],
    ]) {
      await field.fill(typed);
      await field.press("Enter");
      await dividends.getByText(message, { exact: true }).waitFor();
      expect(await field.inputValue()).toBe(storedText);
      expect(await sql(app(), "SELECT amount_minor FROM transactions WHERE id = ?", [id])).toEqual([{ amount_minor: storedPaise }]);
    }
    await field.fill("abc");
    await field.press("Enter");
    await field.evaluate((element) => element.scrollIntoView({ block: "center" }));
    await screenshots(page, "forms-investments", "dividend-refused");

    await field.fill("4,000");
    await expect.poll(() => dividends.getByText("Enter an amount, like 25,000 or 1.5L", { exact: true }).count()).toBe(0);
    await field.press("Enter");
    await page.getByText("Dividend amount saved", { exact: true }).waitFor();
    expect(await sql(app(), "SELECT amount_minor FROM transactions WHERE id = ?", [id])).toEqual([{ amount_minor: -400_000 }]);
    expectNoProblems();
  });
});
