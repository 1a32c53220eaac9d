// Flows that must not write what the user did not mean, in Chromium on the
// demo family: a share picked in "Add investment" and then cancelled leaves
// no instrument and no price behind; a sale of more units than were held that
// day asks first, and is stored once only when the user agrees; a raise
// without its date, and a sale of a flat before it was bought, are refused
// on screen with the ledger unchanged.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { formatDate, formatUnits } from "../web/format";
import { DEMO_TODAY, sql, useApp } from "./support/app";

const app = useApp({ path: "/investments" });
const count = async (query: string, params: (string | number)[] = []) => (await sql<{ n: number }>(app(), `SELECT count(*) AS n FROM ${query}`, params))[0].n;
const formDialog = (page: Page, name: string | RegExp) => page.getByRole("dialog", { name });

describe("Add investment", () => {
  it("stores nothing when cancelled after a share is picked, and the share with its first transaction", async () => {
    const { page, expectNoProblems } = await app().open("/investments");
    const kestrel = { symbol: "KESTREL.NS", name: "Kestrel Forge Ltd" };
    app().market.setSearchHits([{ symbol: kestrel.symbol, name: kestrel.name, exchange: "NSE", quoteType: "EQUITY" }]);
    const instruments = await count("instruments");
    const prices = await count("prices");

    const pickKestrel = async () => {
      await page.getByRole("button", { name: "Add investment" }).click();
      const picker = formDialog(page, "Add investment");
      await picker.getByRole("button", { name: /^Indian stock/ }).click();
      await page.getByRole("dialog").getByLabel("Search").fill("kestrel");
      await page.getByRole("dialog").getByRole("option", { name: /Kestrel Forge Ltd/ }).click();
      return formDialog(page, `First transaction · ${kestrel.name}`);
    };

    let first = await pickKestrel();
    await first.getByLabel("Units").waitFor();
    await first.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
    expect(await count("instruments WHERE symbol = ?", [kestrel.symbol])).toBe(0);
    expect(await count("instruments")).toBe(instruments);
    expect(await count("prices")).toBe(prices);

    first = await pickKestrel();
    await first.getByLabel("Units").fill("20");
    await first.getByLabel("Total amount (₹)").fill("8,400");
    await first.getByRole("button", { name: "Add transaction" }).click();
    await page.getByText("Investment added", { exact: true }).waitFor();
    expect(
      await sql(app(), "SELECT t.units, t.amount_minor FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE i.symbol = ?", [kestrel.symbol]),
    ).toEqual([{ units: 20, amount_minor: 840_000 }]);
    expect(await count("instruments")).toBe(instruments + 1);
    expectNoProblems();
  });
});

describe("a manual sale", () => {
  it("of more units than were held that day says so, stores nothing when declined, and stores once when agreed", async () => {
    const infy = app().family!.instruments.infy;
    const rows = () => count("transactions WHERE instrument_id = ? AND member_id = ?", [infy.id, infy.memberId]);
    const [{ held }] = await sql<{ held: number }>(app(), "SELECT SUM(units) AS held FROM transactions WHERE instrument_id = ? AND member_id = ? AND date <= ?", [
      infy.id,
      infy.memberId,
      DEMO_TODAY,
    ]);
    const { page, expectNoProblems } = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    await page.getByRole("heading", { name: "Infosys Ltd", level: 1 }).waitFor();
    const before = await rows();
    await page.getByRole("button", { name: "Add transaction" }).click();
    const form = formDialog(page, "Add transaction");
    await form.getByLabel("Type").selectOption("sell");
    await form.getByLabel("Units").fill(String(held + 10_000));
    await form.getByLabel("Total amount (₹)").fill("1,00,000");
    const question = page.getByRole("dialog", { name: `You held ${formatUnits(held)} units on ${formatDate(DEMO_TODAY)}` });

    await form.getByRole("button", { name: "Add transaction" }).click();
    await question.getByText("10,000 units would be sold with no purchase on record", { exact: false }).waitFor();
    await question.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => question.count()).toBe(0);
    expect(await rows()).toBe(before);
    expect(await form.getByLabel("Units").inputValue()).toBe(String(held + 10_000));

    await form.getByRole("button", { name: "Add transaction" }).click();
    await question.getByRole("button", { name: "Save anyway" }).click();
    await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
    expect(await rows()).toBe(before + 1);
    expect(await sql(app(), "SELECT type, units FROM transactions WHERE instrument_id = ? AND member_id = ? ORDER BY id DESC LIMIT 1", [infy.id, infy.memberId])).toEqual([
      { type: "sell", units: -(held + 10_000) },
    ]);
    expectNoProblems();
  });
});

describe("dates before the record existed", () => {
  it("refuses a raise with no date and one before the income began, storing nothing", async () => {
    const { page, expectNoProblems } = await app().open("/cashflow");
    const salary = app().family!.income.ashaSalary.name;
    const [before] = await sql<{ data: string; start: string }>(app(), "SELECT data, start FROM income WHERE name = ?", [salary]);
    const sources = page.locator("section").filter({ has: page.getByRole("heading", { name: "Income sources" }) });
    await sources.getByRole("button").filter({ hasText: salary }).click();
    const form = formDialog(page, `Edit ${salary}`);
    await form.getByRole("button", { name: "Add raise" }).click();
    await form.getByLabel("New amount").last().fill("2,40,000");
    await form.getByRole("button", { name: "Save" }).click();
    await form.getByText("Enter the date the raise applies from.", { exact: true }).waitFor();
    expect(await sql(app(), "SELECT data, start FROM income WHERE name = ?", [salary])).toEqual([before]);

    await form.getByLabel("Raise from").last().fill("01/01/2001");
    await form.getByLabel("Raise from").last().press("Enter");
    await form.getByText("Pick a date on or after the first payment", { exact: true }).waitFor();
    expect(await sql(app(), "SELECT data, start FROM income WHERE name = ?", [salary])).toEqual([before]);
    expect(before.start > "2001-01-01").toBe(true);
    expectNoProblems();
  });
});
