// The property page on the demo family's let-out flat: its panels, a monthly
// cost set up a year back, a valuation added and moved, a raise refused on
// the move-in day and then recorded, a move-out and a new tenant, a sale and
// its undo, and a property document cancelled (its blob removed) and kept.
import { readdirSync } from "node:fs";
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { hostRequest } from "../web/data/testing/devhost";
import { tinyPdf } from "../web/testing/textPdf";
import { sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";
import { scratchFolder } from "./support/scratch";

const app = useApp({ path: "/property" });
const flat = "Kothrud flat, Pune";

const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first().waitFor();
const answerDialogs = (answers: (string | null)[]) => hostRequest(app().host.address, "POST", "/test/dialog-answers", { answers });
const money = (text: string) => Number(text.replace(/[^\d]/g, ""));
const blobs = () => readdirSync(join(app().host.dataDir, "docs")).sort();
const flatId = async () => (await sql<{ id: number }>(app(), "SELECT id FROM assets WHERE name = ?", [flat]))[0].id;

async function typeDate(page: Page, label: string, typed: string) {
  const field = page.getByRole("dialog").getByLabel(label, { exact: true });
  await field.fill(typed);
  await field.press("Tab");
}

async function openFlat(): Promise<{ page: Page; expectNoProblems: () => void }> {
  const watched = await app().open(`/property/${await flatId()}`);
  await pageHeading(watched.page, flat);
  return watched;
}

describe("property page", () => {
  let files: string;
  beforeAll(async () => {
    files = await scratchFolder("property");
  });

  it("opens the let-out flat from /property with its tenant, carry and panels", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByRole("row", { name: new RegExp(flat) }).first().click();
    await page.waitForURL(/\/property\/\d+$/);
    await pageHeading(page, flat);
    for (const title of ["Tenants & rent", "Monthly carry", "Costs", "Loans", "Investment view", "Value", "Documents", "Tax", "If sold today"]) {
      await page.getByRole("heading", { name: title, exact: true }).waitFor();
    }
    await page.getByText("Rohan & Sneha Kulkarni").first().waitFor();
    await page.getByText("Let out · Asha Rao", { exact: false }).first().waitFor();
    await page.waitForLoadState("networkidle");
    await screenshots(page, "property", "page");
    expectNoProblems();
  });

  it("sets up maintenance from a year back: one entry per month, and the toast says so", async () => {
    const { page, expectNoProblems } = await openFlat();
    await page.locator("header").getByRole("button", { name: "Add cost" }).click();
    const dialog = page.getByRole("dialog", { name: "Add cost" });
    expect(await dialog.getByLabel("What").inputValue()).toBe("maintenance");
    expect(await dialog.getByLabel("How often").inputValue()).toBe("monthly");
    await dialog.getByRole("button", { name: "Set up" }).click();
    await dialog.getByText("Enter the amount").waitFor();
    await typeDate(page, "First due on", "15/12/2025");
    await dialog.getByLabel("Amount each time (₹)").fill("3,500");
    await dialog.getByLabel("Note").fill("Sukhwani society");
    await dialog.getByText("13 entries up to today, then one each time it falls due.").waitFor();
    await dialog.getByRole("button", { name: "Set up" }).click();
    await toast(page, "Set up: past months filled in");
    const rows = await sql(app(), "SELECT date, kind, amount, frequency, end_date, note FROM property_entries WHERE asset_id = ? AND note = ?", [
      await flatId(),
      "Sukhwani society",
    ]);
    expect(rows).toEqual([{ date: "2025-12-15", kind: "maintenance", amount: 3500, frequency: "monthly", end_date: null, note: "Sukhwani society" }]);
    await page.getByText("₹3,500 a month", { exact: false }).first().waitFor();

    // This year's group is open: the nine due dates from April to December each have their correct button.
    for (const month of ["Apr 2026", "Dec 2026"]) await page.getByRole("button", { name: `Correct ${month}` }).first().waitFor();
    await page.getByRole("button", { name: "Correct Nov 2026" }).first().click();
    const month = page.getByRole("dialog", { name: /· Nov 2026$/ });
    await month.getByRole("button", { name: "Skip this month" }).click();
    await toast(page, "Month skipped");
    expect(await page.getByRole("cell", { name: "skipped" }).count()).toBeGreaterThan(0);
    expectNoProblems();
  });

  it("counts a half share of each cost in the totals but the loan interest in full", async () => {
    const [home] = await sql<{ id: number; data: string }>(app(), "SELECT id, data FROM assets WHERE name = 'Whitefield flat'");
    const stat = (page: Page, label: string) =>
      page.locator("div.text-right", { has: page.getByText(label, { exact: true }) }).locator(".num").first().innerText().then(money);
    const whole = await app().open(`/property/${home.id}`);
    await whole.page.getByText("Everything the property has cost you, by financial year").waitFor();
    const before = { capital: await stat(whole.page, "buying & building"), interest: await stat(whole.page, "loan interest & fees") };
    expect(before.interest).toBeGreaterThan(0);

    const data = { ...JSON.parse(home.data), ownership_pct: 50 };
    await app().host.invoke("db_execute", { sql: "UPDATE assets SET data = ? WHERE id = ?", params: [JSON.stringify(data), home.id] });
    const { page, expectNoProblems } = await app().open(`/property/${home.id}`);
    await page.getByText("Whole-property amounts; your 50% share is used in the totals").waitFor();
    await page.getByText("50% share", { exact: false }).first().waitFor();
    expect(await stat(page, "buying & building")).toBe(Math.round(before.capital / 2));
    expect(await stat(page, "loan interest & fees")).toBe(before.interest);
    whole.expectNoProblems();
    expectNoProblems();
  });

  it("adds a valuation and moves it to another date in one write", async () => {
    const { page, expectNoProblems } = await openFlat();
    const id = await flatId();
    await page.getByRole("button", { name: "Update value" }).first().click();
    const dialog = page.getByRole("dialog", { name: "Update value" });
    await dialog.getByRole("button", { name: "Save value" }).click();
    await dialog.getByText("Enter what the whole property is worth").waitFor();
    await dialog.getByLabel("Value (₹)").fill("1,10,00,000");
    await typeDate(page, "Valued on", "10/12/2026");
    await dialog.getByLabel("Source").selectOption("Broker quote");
    await dialog.getByRole("button", { name: "Save value" }).click();
    await toast(page, "Value updated");
    expect(await sql(app(), "SELECT value, source FROM property_values WHERE asset_id = ? AND date = '2026-12-10'", [id])).toEqual([
      { value: 11000000, source: "Broker quote" },
    ]);

    await page.getByRole("button", { name: /^Edit valuation of 10/ }).click();
    const edit = page.getByRole("dialog", { name: "Edit valuation" });
    await typeDate(page, "Valued on", "12/12/2026");
    await edit.getByRole("button", { name: "Save changes" }).click();
    await toast(page, "Value updated");
    expect(await sql(app(), "SELECT date, value FROM property_values WHERE asset_id = ? AND date >= '2026-12-10'", [id])).toEqual([
      { date: "2026-12-12", value: 11000000 },
    ]);
    expectNoProblems();
  });

  it("refuses a raise on the move-in day, records one the day after, then the tenant moves out and a new one moves in", async () => {
    const { page, expectNoProblems } = await openFlat();
    await page.getByRole("button", { name: "Record a raise" }).click();
    const raise = page.getByRole("dialog", { name: "Raise for Rohan & Sneha Kulkarni" });
    await typeDate(page, "From", "01/05/2021");
    await raise.getByLabel("New rent (₹)").fill("32,000");
    await raise.getByRole("button", { name: "Record raise" }).click();
    await raise.getByText("The raise starts after they moved in").waitFor();
    await typeDate(page, "From", "01/12/2026");
    await raise.getByRole("button", { name: "Record raise" }).click();
    await toast(page, "Raise recorded");
    const [rent] = await sql<{ id: number; data: string }>(app(), "SELECT id, data FROM income WHERE name = 'Rent · Kothrud flat'");
    expect(JSON.parse(rent.data).raises.at(-1)).toEqual({ from: "2026-12-01", amount: 32000 });

    await page.getByRole("button", { name: "Moved out" }).click();
    const out = page.getByRole("dialog", { name: "Rohan & Sneha Kulkarni moved out" });
    await out.getByText("Return the ₹1,00,000 deposit, less any deductions.", { exact: false }).waitFor();
    await typeDate(page, "Moved out on", "05/12/2026");
    await out.getByRole("button", { name: "Save" }).click();
    await toast(page, "Move-out recorded");
    expect(await sql(app(), "SELECT end_date FROM income WHERE id = ?", [rent.id])).toEqual([{ end_date: "2026-12-05" }]);
    await page.getByText("Vacant", { exact: true }).first().waitFor();

    await page.getByRole("button", { name: "Add tenant" }).click();
    const add = page.getByRole("dialog", { name: "Add tenant" });
    await add.getByLabel("Tenant").fill("Meera Iyer");
    await typeDate(page, "Moved in on", "12/12/2026");
    await add.getByLabel("Starting rent (₹)").fill("33,000");
    await add.getByRole("button", { name: "Add tenant" }).click();
    await toast(page, "Tenant added");
    const [added] = await sql<{ name: string; amount: number; start: string; data: string }>(
      app(),
      "SELECT name, amount, start, data FROM income WHERE kind = 'rent' AND start = '2026-12-12'",
    );
    expect(added).toMatchObject({ name: `Rent · ${flat} · Meera Iyer`, amount: 33000 });
    expect(JSON.parse(added.data)).toMatchObject({ property_id: await flatId(), tenant: "Meera Iyer", escalation_pct: 5, escalation_months: 11 });
    await page.getByText("Meera Iyer").first().waitFor();
    expectNoProblems();
  });

  it("records a sale and undoes it", async () => {
    const { page, expectNoProblems } = await openFlat();
    const id = await flatId();
    await page.getByRole("button", { name: "Record sale" }).click();
    const dialog = page.getByRole("dialog", { name: "Record sale" });
    expect(Number((await dialog.getByLabel("Sale price (₹)").inputValue()).replace(/\D/g, ""))).toBeGreaterThan(0);
    await dialog.getByLabel("Sale price (₹)").fill("1,20,00,000");
    await dialog.getByLabel("Selling costs (₹)").fill("1,20,000");
    await dialog.getByRole("button", { name: "Record sale" }).click();
    await toast(page, "Sale recorded");
    expect(await sql(app(), "SELECT kind, amount FROM property_entries WHERE asset_id = ? AND kind LIKE 'sale%' ORDER BY kind", [id])).toEqual([
      { kind: "sale", amount: 12000000 },
      { kind: "sale_cost", amount: 120000 },
    ]);
    expect(await sql(app(), "SELECT is_closed FROM assets WHERE id = ?", [id])).toEqual([{ is_closed: 1 }]);
    await page.getByRole("heading", { name: "Sale", exact: true }).waitFor();
    await page.getByText("on 15", { exact: false }).first().waitFor();

    await page.getByRole("button", { name: "Undo sale" }).click();
    await toast(page, "Sale removed");
    await page.getByRole("button", { name: "Record sale" }).waitFor();
    await page.getByRole("heading", { name: "If sold today" }).waitFor();
    expect(await sql(app(), "SELECT is_closed FROM assets WHERE id = ?", [id])).toEqual([{ is_closed: 0 }]);
    expect(await sql(app(), "SELECT COUNT(*) AS n FROM property_entries WHERE asset_id = ? AND kind LIKE 'sale%'", [id])).toEqual([{ n: 0 }]);
    expectNoProblems();
  });

  it("adds a document to the property; cancelling a new one removes its stored file", async () => {
    const { page, expectNoProblems } = await openFlat();
    const path = join(files, "Society NOC.pdf");
    await writeFile(path, tinyPdf(["Society NOC", "Sukhwani Heights"]));
    const before = blobs();

    await answerDialogs([path]);
    await page.getByRole("button", { name: "Add document" }).click();
    const first = page.getByRole("dialog", { name: "Add document" });
    expect(await first.getByLabel("Title").inputValue()).toBe("Society NOC");
    await first.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(blobs).toEqual(before);

    await answerDialogs([path]);
    await page.getByRole("button", { name: "Add document" }).click();
    const second = page.getByRole("dialog", { name: "Add document" });
    expect(await second.getByLabel("Category").inputValue()).toBe("Property");
    await second.getByRole("button", { name: "Add document" }).click();
    await toast(page, "Document encrypted and saved");
    const rows = await sql(app(), "SELECT category, asset_id, member_id FROM documents WHERE title = 'Society NOC'");
    expect(rows).toEqual([{ category: "Property", asset_id: await flatId(), member_id: app().family!.members.asha.id }]);
    await page.getByRole("button", { name: "Open Society NOC" }).waitFor();
    expect(blobs()).toHaveLength(before.length + 1);
    expectNoProblems();
  });
});
