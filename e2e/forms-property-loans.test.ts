// The loan and property dialogs on the demo family, typed into as people
// mistype: every refused date, rate or amount shows its sentence and leaves
// the ledger as it was; a corrected value clears its sentence; two windows on
// one loan, and on one recurring cost, each keep the other's change, and an
// edit of an entry the other window deleted writes nothing back; the
// property costs open on their newest year, as soon as it appears.
import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { owedOn } from "../web/assetPages/loans/loanChanges";
import { parseJsonObject } from "../web/finance";
import { formatMoney } from "../web/format";
import { sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";
import { pageSettled } from "./support/clientRoute";

const app = useApp({ path: "/loans" });
const homeLoan = "SBI home loan";
const phoneEmi = "iPhone on card EMI";
const flat = "Kothrud flat, Pune";

const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first().waitFor();
const assetId = async (name: string) => (await sql<{ id: number }>(app(), "SELECT id FROM assets WHERE name = ?", [name]))[0].id;
const assetRow = async (name: string) => {
  const [row] = await sql<{ data: string; is_closed: number }>(app(), "SELECT data, is_closed FROM assets WHERE name = ?", [name]);
  return { data: parseJsonObject(row.data), closed: row.is_closed };
};
const maintenanceData = async () => {
  const [row] = await sql<{ data: string }>(
    app(),
    "SELECT e.data FROM property_entries e JOIN assets a ON a.id = e.asset_id WHERE a.name = ? AND e.kind = 'maintenance'",
    [flat],
  );
  return JSON.parse(row.data) as { changes: unknown[]; overrides: Record<string, number> };
};

async function typeDate(dialog: Locator, label: string, typed: string) {
  const field = dialog.getByLabel(label, { exact: true });
  await field.fill(typed);
  await field.press("Tab");
}

async function openAsset(path: string, name: string) {
  const watched = await app().open(`/${path}/${await assetId(name)}`);
  await watched.page.getByRole("heading", { name, level: 1 }).waitFor();
  return watched;
}

describe("loan dialogs", () => {
  it("refuses a prepayment dated before the loan started with its own sentence, and records nothing", async () => {
    const before = await assetRow(phoneEmi);
    const { page, expectNoProblems } = await openAsset("loans", phoneEmi);
    await page.locator("header").getByRole("button", { name: "Record prepayment" }).click();
    const dialog = page.getByRole("dialog", { name: "Record a prepayment" });
    await dialog.getByLabel("Amount (₹)").fill("5,000");
    await typeDate(dialog, "Paid on", "01/01/2020");
    await dialog.getByText("Pick a date after the loan started").waitFor();
    await dialog.getByRole("button", { name: "Record prepayment" }).click();
    await dialog.getByText("Pick a date after the loan started").waitFor();
    await expect.poll(() => dialog.getByLabel("Paid on", { exact: true }).evaluate((element) => element === document.activeElement)).toBe(true);
    await screenshots(page, "forms", "loan-prepayment-refused");
    expect(await assetRow(phoneEmi)).toEqual(before);
    expectNoProblems();
  });

  it("refuses a rate change before the loan started, or on a day that already has one", async () => {
    const before = await assetRow(homeLoan);
    const { page, expectNoProblems } = await openAsset("loans", homeLoan);
    await page.getByRole("button", { name: "Rate changed" }).first().click();
    const dialog = page.getByRole("dialog", { name: "The rate changed" });
    await dialog.getByLabel("New rate (% a year)").fill("7.5");
    for (const [typed, sentence] of [
      ["2020", "Use DD/MM/YYYY"],
      ["15/03/2019", "Pick a date after the loan started"],
      ["01/06/2020", "A rate change from 1 Jun 2020 is already recorded: edit that one instead"],
    ]) {
      await typeDate(dialog, "From", typed);
      await dialog.getByRole("button", { name: "Record rate change" }).click();
      await dialog.getByText(sentence).waitFor();
    }
    expect(await assetRow(homeLoan)).toEqual(before);
    expect(before.data.rate_changes).toHaveLength(3);
    expectNoProblems();
  });

  it("refuses rates of 40.5 % and 1,000,000 % without a preview, and clears the sentence once the rate is mended", async () => {
    const before = await assetRow(homeLoan);
    const { page, expectNoProblems } = await openAsset("loans", homeLoan);
    await page.getByRole("button", { name: "Rate changed" }).first().click();
    const dialog = page.getByRole("dialog", { name: "The rate changed" });
    const preview = dialog.getByRole("list", { name: "What it changes" });
    for (const typed of ["40.5", "1,000,000"]) {
      await dialog.getByLabel("New rate (% a year)").fill(typed);
      await dialog.getByRole("button", { name: "Record rate change" }).click();
      await dialog.getByText("Enter the new rate, like 8.25").waitFor();
      expect(await preview.count()).toBe(0);
    }
    await dialog.getByLabel("New rate (% a year)").fill("7.5");
    await preview.getByText("Interest over the whole loan", { exact: false }).waitFor();
    expect(await dialog.getByText("Enter the new rate, like 8.25").count()).toBe(0);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    expect(await assetRow(homeLoan)).toEqual(before);
    expectNoProblems();
  });

  it("refuses to mark a loan repaid on a date after today, and leaves it open", async () => {
    const before = await assetRow(homeLoan);
    const { page, expectNoProblems } = await openAsset("loans", homeLoan);
    await page.locator("header").getByRole("button", { name: "Mark repaid" }).click();
    const dialog = page.getByRole("dialog", { name: `Mark repaid: ${homeLoan}` });
    await typeDate(dialog, "Repaid on", "15/12/2030");
    await dialog.getByRole("button", { name: "Mark repaid" }).click();
    await dialog.getByText("On or before 15/12/2026").waitFor();
    expect(await assetRow(homeLoan)).toEqual(before);
    expect(before.closed).toBe(0);
    expectNoProblems();
  });
});

describe("property dialogs", () => {
  const saleRows = async () =>
    sql(app(), "SELECT e.kind FROM property_entries e JOIN assets a ON a.id = e.asset_id WHERE a.name = ? AND e.kind LIKE 'sale%'", [flat]);

  it("refuses a sale dated after today, and a selling cost that is not an amount; a mended cost clears its sentence", async () => {
    const { page, expectNoProblems } = await openAsset("property", flat);
    await page.getByRole("button", { name: "Record sale" }).click();
    const dialog = page.getByRole("dialog", { name: "Record sale" });
    await dialog.getByLabel("Sale price (₹)").fill("1,20,00,000");
    await typeDate(dialog, "Sold on", "01/01/2030");
    await dialog.getByRole("button", { name: "Record sale" }).click();
    await dialog.getByText("Pick a date up to today").waitFor();

    await typeDate(dialog, "Sold on", "10/12/2026");
    await dialog.getByLabel("Selling costs (₹)").fill("abc");
    await dialog.getByRole("button", { name: "Record sale" }).click();
    await dialog.getByText("Enter an amount, like 25,000 or 1.5L").waitFor();
    await screenshots(page, "forms", "property-sale-refused");
    expect(await saleRows()).toEqual([]);
    expect((await assetRow(flat)).closed).toBe(0);

    await dialog.getByLabel("Selling costs (₹)").fill("1,20,000");
    await dialog.getByText("Brokerage, legal").waitFor();
    expect(await dialog.getByText("Enter an amount, like 25,000 or 1.5L").count()).toBe(0);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    expect(await saleRows()).toEqual([]);
    expectNoProblems();
  });

  it("refuses a change of amount dated before the cost's first due date", async () => {
    const before = await maintenanceData();
    const { page, expectNoProblems } = await openAsset("property", flat);
    await page.getByRole("listitem").filter({ hasText: "Maintenance" }).getByRole("button", { name: "Change amount" }).click();
    const dialog = page.getByRole("dialog", { name: "Change maintenance" });
    await dialog.getByLabel("New amount (₹)").fill("4,000");
    await typeDate(dialog, "From", "01/01/2012");
    await dialog.getByRole("button", { name: "Save change" }).click();
    await dialog.getByText("Pick a date after 1 Apr 2012").waitFor();
    expect(await maintenanceData()).toEqual(before);
    expectNoProblems();
  });

  it("refuses a move-out before the move-in, and the tenant stays", async () => {
    const { page, expectNoProblems } = await openAsset("property", flat);
    await page.getByRole("button", { name: "Moved out" }).click();
    const dialog = page.getByRole("dialog", { name: "Rohan & Sneha Kulkarni moved out" });
    await typeDate(dialog, "Moved out on", "01/01/2021");
    await dialog.getByRole("button", { name: "Save" }).click();
    await dialog.getByText("They can't move out before moving in").waitFor();
    expect(await sql(app(), "SELECT end_date FROM income WHERE name = 'Rent · Kothrud flat'")).toEqual([{ end_date: null }]);
    expectNoProblems();
  });

  it("opens the newest year of a property's costs, even when that year only appears with a cost just added", async () => {
    await app().host.invoke("db_execute", {
      sql: "INSERT INTO assets(member_id, type, name, currency, data, is_closed) VALUES (NULL, 'real_estate', 'Nashik plot', 'INR', ?, 0)",
      params: [JSON.stringify({ kind: "Plot", use: "vacant", ledger: 1 })],
    });
    const { page, expectNoProblems } = await openAsset("property", "Nashik plot");
    await page.locator("header").getByRole("button", { name: "Add cost" }).click();
    const dialog = page.getByRole("dialog", { name: "Add cost" });
    await dialog.getByLabel("What").selectOption("property_tax");
    await dialog.getByLabel("Amount (₹)").fill("4,200");
    await dialog.getByRole("button", { name: "Add cost" }).click();
    await toast(page, "Cost added");
    await page.getByRole("button", { name: /^Edit Property tax on / }).waitFor();

    const kothrud = await openAsset("property", flat);
    await kothrud.page.getByRole("button", { name: /^Expand all \d+ years$/ }).waitFor();
    await kothrud.page.getByRole("button", { name: "Correct Dec 2026" }).first().waitFor();
    expectNoProblems();
    kothrud.expectNoProblems();
  });
});

describe("two windows on one record", () => {
  it("a prepayment in one window and a rate change in the other, neither reloaded, are both kept", async () => {
    const before = await assetRow(homeLoan);
    const first = await openAsset("loans", homeLoan);
    const second = await openAsset("loans", homeLoan);

    await first.page.locator("header").getByRole("button", { name: "Record prepayment" }).click();
    const prepayment = first.page.getByRole("dialog", { name: "Record a prepayment" });
    await typeDate(prepayment, "Paid on", "01/12/2026");
    await prepayment.getByLabel("Amount (₹)").fill("1,00,000");
    await prepayment.getByRole("button", { name: "Record prepayment" }).click();
    await toast(first.page, "Prepayment recorded");

    await second.page.getByRole("button", { name: "Rate changed" }).first().click();
    const rate = second.page.getByRole("dialog", { name: "The rate changed" });
    await typeDate(rate, "From", "10/12/2026");
    await rate.getByLabel("New rate (% a year)").fill("7.6");
    await rate.getByRole("button", { name: "Record rate change" }).click();
    await toast(second.page, "Rate change recorded");

    const after = await assetRow(homeLoan);
    expect(after.data.prepayments).toEqual([...(before.data.prepayments as unknown[]), { date: "2026-12-01", amount: 1_00_000, effect: "tenure" }]);
    expect(after.data.rate_changes).toEqual([...(before.data.rate_changes as unknown[]), { from: "2026-12-10", rate: 7.6, effect: "tenure" }]);
    first.expectNoProblems();
    second.expectNoProblems();
  });

  it("an edit of a prepayment another window deleted says so and writes nothing back", async () => {
    const first = await openAsset("loans", homeLoan);
    const second = await openAsset("loans", homeLoan);
    const edit = (page: Page) => page.getByRole("button", { name: "Edit the prepayment of 20 Mar 2023" }).click();

    await edit(first.page);
    const removing = first.page.getByRole("dialog", { name: "Edit prepayment" });
    await removing.getByRole("button", { name: "Delete" }).click();
    await first.page.getByRole("dialog", { name: "Delete this prepayment?" }).getByRole("button", { name: "Delete" }).click();
    await toast(first.page, "Prepayment deleted");
    const afterDelete = await assetRow(homeLoan);

    await edit(second.page);
    const editing = second.page.getByRole("dialog", { name: "Edit prepayment" });
    await editing.getByLabel("Amount (₹)").fill("4,00,000");
    await editing.getByRole("button", { name: "Save changes" }).click();
    await editing.getByText("This entry was changed in another window. Close this dialog and open it again to see it as stored.").waitFor();
    expect(await assetRow(homeLoan)).toEqual(afterDelete);
    expect((afterDelete.data.prepayments as { date: string }[]).map((entry) => entry.date)).not.toContain("2023-03-20");
    first.expectNoProblems();
    second.expectNoProblems();
  });

  it("a month skipped in one window and an amount changed in the other are both kept", async () => {
    const before = await maintenanceData();
    const first = await openAsset("property", flat);
    const second = await openAsset("property", flat);

    await first.page.getByRole("button", { name: "Correct Nov 2026" }).first().click();
    await first.page.getByRole("dialog", { name: /· Nov 2026$/ }).getByRole("button", { name: "Skip this month" }).click();
    await toast(first.page, "Month skipped");

    await second.page.getByRole("listitem").filter({ hasText: "Maintenance" }).getByRole("button", { name: "Change amount" }).click();
    const change = second.page.getByRole("dialog", { name: "Change maintenance" });
    await typeDate(change, "From", "01/12/2026");
    await change.getByLabel("New amount (₹)").fill("4,000");
    await change.getByRole("button", { name: "Save change" }).click();
    await toast(second.page, "Changed: past months updated");

    const after = await maintenanceData();
    expect(after.overrides).toEqual({ ...before.overrides, "2026-11": 0 });
    expect(after.changes).toEqual([...before.changes, { from: "2026-12-01", amount: 4_000 }]);
    first.expectNoProblems();
    second.expectNoProblems();
  });
});

describe("two windows on a rule the ledger holds", () => {
  it("two prepayments, each within what one dialog saw owed, are not both stored: the second window is told what is owed now", async () => {
    const before = await assetRow(homeLoan);
    const first = await openAsset("loans", homeLoan);
    const second = await openAsset("loans", homeLoan);
    const dialogs: Locator[] = [];
    for (const { page } of [first, second]) {
      await page.locator("header").getByRole("button", { name: "Record prepayment" }).click();
      const dialog = page.getByRole("dialog", { name: "Record a prepayment" });
      await typeDate(dialog, "Paid on", "01/12/2026");
      dialogs.push(dialog);
    }
    // Both opened on the loan before either saved: each offers the whole amount owed.
    const owed = owedOn(before.data, "2026-12-01");
    const amount = String(Math.round(owed - 1_00_000));
    for (const dialog of dialogs) await dialog.getByLabel("Amount (₹)").fill(amount);

    await dialogs[0].getByRole("button", { name: "Record prepayment" }).click();
    await toast(first.page, "Prepayment recorded");
    const recorded = await assetRow(homeLoan);
    await dialogs[1].getByRole("button", { name: "Record prepayment" }).click();
    await dialogs[1].getByText(`Only ${formatMoney(owedOn(recorded.data, "2026-12-01"))} was owed on that date`).waitFor();
    expect(await assetRow(homeLoan)).toEqual(recorded);
    expect(recorded.data.prepayments).toEqual([...(before.data.prepayments as unknown[]), { date: "2026-12-01", amount: Number(amount), effect: "tenure" }]);
    first.expectNoProblems();
    second.expectNoProblems();
  });

  it("a sale recorded in one window is not replaced by the other's, which says so", async () => {
    await app().host.invoke("db_execute", {
      sql: "INSERT INTO assets(member_id, type, name, currency, data, is_closed) VALUES (NULL, 'real_estate', 'Lonavala plot', 'INR', ?, 0)",
      params: [JSON.stringify({ kind: "Plot", use: "vacant", ledger: 1 })],
    });
    const id = await assetId("Lonavala plot");
    const first = await openAsset("property", "Lonavala plot");
    const second = await openAsset("property", "Lonavala plot");
    const sale = async (page: Page, price: string) => {
      await page.getByRole("button", { name: "Record sale" }).first().click();
      const dialog = page.getByRole("dialog", { name: "Record sale" });
      await dialog.getByLabel("Sale price (₹)").fill(price);
      await dialog.getByRole("button", { name: "Record sale" }).click();
      return dialog;
    };
    await sale(first.page, "42,00,000");
    await toast(first.page, "Sale recorded");
    const refused = await sale(second.page, "45,00,000");
    await refused.getByText("A sale of this property was recorded in another window. Close this dialog to see it.").waitFor();
    expect(await sql(app(), "SELECT kind, amount FROM property_entries WHERE asset_id = ?", [id])).toEqual([{ kind: "sale", amount: 42_00_000 }]);
    first.expectNoProblems();
    second.expectNoProblems();
  });

  it("a sale recorded on a property deleted in another window says it changed, never the database's words", async () => {
    await app().host.invoke("db_execute", {
      sql: "INSERT INTO assets(member_id, type, name, currency, data, is_closed) VALUES (NULL, 'real_estate', 'Alibag plot', 'INR', ?, 0)",
      params: [JSON.stringify({ kind: "Plot", use: "vacant", ledger: 1 })],
    });
    const id = await assetId("Alibag plot");
    const { page, expectNoProblems } = await openAsset("property", "Alibag plot");
    // The jobs a page starts on opening (prices, sync) read the ledger again
    // when they end: one ending after the delete would close the dialog with
    // the page, before its Save is tried.
    await pageSettled(page);
    await page.getByRole("button", { name: "Record sale" }).first().click();
    const dialog = page.getByRole("dialog", { name: "Record sale" });
    await dialog.getByLabel("Sale price (₹)").fill("30,00,000");
    await app().host.invoke("db_execute", { sql: "DELETE FROM assets WHERE id = ?", params: [id] });
    await dialog.getByRole("button", { name: "Record sale" }).click();
    await dialog.getByText("This entry was changed in another window. Close this dialog and open it again to see it as stored.").waitFor();
    expect(await dialog.getByText(/constraint failed/i).count()).toBe(0);
    expect(await sql(app(), "SELECT id FROM property_entries WHERE asset_id = ?", [id])).toEqual([]);
    expectNoProblems();
  });
});
