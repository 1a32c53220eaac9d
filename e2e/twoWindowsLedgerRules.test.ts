// Two windows of the app as two pages of one browser, on what a dialog's own
// copy cannot see: settings that hold many entries keep both windows'
// entries, and a second save in one window keeps the first; a redemption, a
// back-dated sale and a sale on a deleted holding are weighed against the
// ledger as stored at Save; an imported deposit's term saves unchanged; and a
// SIP set up shows on every part of the holding's page at once.
import { fileURLToPath } from "node:url";
import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { DEMO_TODAY, sql, useApp } from "./support/app";
import { pageSettled } from "./support/clientRoute";

const app = useApp({ path: "/" });

const CHANGED_ELSEWHERE = "This entry was changed in another window. Close this dialog and open it again to see it as stored.";
const setting = async (key: string) => (await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = ?", [key]))[0]?.value ?? null;
const fy = Number(DEMO_TODAY.slice(0, 4)) - (Number(DEMO_TODAY.slice(5, 7)) < 4 ? 1 : 0);
const section = (page: Page, title: string | RegExp) => page.locator("section").filter({ has: page.getByRole("heading", { name: title }) });

async function opened(path: string) {
  const watched = await app().open(path);
  await pageSettled(watched.page);
  return watched;
}

async function typeDate(dialog: Locator, label: string, typed: string) {
  const field = dialog.getByLabel(label, { exact: true });
  await field.fill(typed);
  await field.press("Tab");
}

describe("settings that hold many entries", () => {
  async function taxPage() {
    const watched = await opened("/tax");
    await watched.page.getByText(`Worked out per person · ${app().family!.members.asha.name}`).waitFor();
    return watched;
  }
  const ashaEntries = async () => JSON.parse((await setting("tax_entries")) ?? "{}")[`${app().family!.members.asha.id}:${fy}`] ?? {};

  it("a deduction saved in each of two windows keeps both", async () => {
    const first = await taxPage();
    const second = await taxPage();
    const before = await ashaEntries();

    const other = first.page.getByLabel("Other (tuition fees, ULIP, …)");
    await other.fill("50000");
    await other.press("Enter");
    await expect.poll(async () => (await ashaEntries())["c80:other"]).toBe(50_000);

    // The second window still shows the amounts as they were when it opened.
    const parents = second.page.getByLabel("Parents' policy / check-ups");
    await parents.fill("20000");
    await parents.press("Enter");
    await expect.poll(ashaEntries).toEqual({ ...before, "c80:other": 50_000, "d80:parents": 20_000 });
    first.expectNoProblems();
    second.expectNoProblems();
  });

  it("a second amount typed while the page still reloads after the first keeps the first", async () => {
    const context = app().browser.context;
    let release!: () => void;
    const held = new Promise<void>((done) => (release = done));
    const { page, expectNoProblems } = await taxPage();
    const before = await ashaEntries();
    // Every reload of the settings waits: the page keeps the copy it read before either save.
    await context.route("**/ipc", async (route) => {
      if ((route.request().postData() ?? "").includes("SELECT key, value FROM settings")) await held;
      await route.continue();
    });
    try {
      const other = page.getByLabel("Other (tuition fees, ULIP, …)");
      await other.fill("60000");
      await other.press("Enter");
      await expect.poll(async () => (await ashaEntries())["c80:other"]).toBe(60_000);
      const parents = page.getByLabel("Parents' policy / check-ups");
      await parents.fill("15000");
      await parents.press("Enter");
      await expect.poll(ashaEntries).toEqual({ ...before, "c80:other": 60_000, "d80:parents": 15_000 });
      expect(await page.getByText(CHANGED_ELSEWHERE).count()).toBe(0);
    } finally {
      release();
    }
    await expect.poll(() => page.getByText("Saved", { exact: true }).count()).toBeGreaterThan(0);
    await pageSettled(page);
    await context.unroute("**/ipc");
    expectNoProblems();
  });

  it("a class switched off in each of two windows leaves both out of the growth report", async () => {
    const first = await opened("/settings");
    const second = await opened("/settings");
    const before = new Set((await setting("growth_exclude"))?.split(",") ?? []);
    const counted = (page: Page, label: string) => page.getByRole("switch", { name: `Count ${label} in wealth growth` });
    for (const [page, label] of [[first.page, "Gold"], [second.page, "Cash & savings"]] as const) {
      expect(await counted(page, label).getAttribute("aria-checked")).toBe("true");
    }
    await counted(first.page, "Gold").click();
    await expect.poll(async () => (await setting("growth_exclude"))?.split(",")).toContain("gold");
    await counted(second.page, "Cash & savings").click();
    await expect.poll(async () => new Set((await setting("growth_exclude"))?.split(","))).toEqual(new Set([...before, "gold", "cash"]));
    first.expectNoProblems();
    second.expectNoProblems();
  });
});

describe("rate cards", () => {
  it("a card saved in each of two windows keeps both", async () => {
    const pages = [];
    for (const bank of ["Axis Bank Ltd.", "Yes Bank Ltd."]) {
      const { last_insert_id: id } = (await app().host.invoke("db_execute", {
        sql: "INSERT INTO assets(member_id, type, name, institution, currency, data, is_closed) VALUES (NULL, 'fd', ?, ?, 'INR', ?, 0)",
        params: [`${bank} FD`, bank, JSON.stringify({ principal: 200_000, rate: 7, start: "2025-01-10", maturity: "2027-01-10", compounding: "quarterly", payout: "cumulative", tds_from: "savings" })],
      })) as { last_insert_id: number };
      const watched = await opened(`/fixed/${id}`);
      await section(watched.page, "Rate check").getByText(`No rate cards for “${bank}” yet.`, { exact: false }).waitFor();
      pages.push(watched);
    }
    // Both windows read the cards before either saved.
    for (const { page } of pages) {
      await section(page, "Rate check").getByRole("button", { name: "Add a rate card" }).click();
      const editor = page.getByRole("dialog", { name: "Add a rate card" });
      await typeDate(editor, "In force from", "01/01/2025");
      for (const [i, rate] of ["6.9", "7.2", "7.1", "7"].entries()) await editor.getByLabel(`Row ${i + 1} rate`).fill(rate);
      await editor.getByRole("button", { name: "Save card" }).click();
      await editor.waitFor({ state: "hidden" });
    }
    const stored = JSON.parse((await setting("fd_rate_cards")) ?? "[]") as { bank: string }[];
    expect(stored.map((card) => card.bank)).toEqual(["axis-bank-ltd", "yes-bank-ltd"]);
    for (const { expectNoProblems } of pages) expectNoProblems();
  });
});

describe("rules checked against the ledger as stored", () => {
  it("two payouts of what the sanction left are not both stored: the second window is told what is recorded now", async () => {
    const [{ id, data }] = await sql<{ id: number; data: string }>(app(), "SELECT id, data FROM assets WHERE name = 'IIM Bangalore MBA loan'");
    const windows = [await opened(`/loans/${id}`), await opened(`/loans/${id}`)];
    const dialogs: Locator[] = [];
    for (const { page } of windows) {
      await section(page, "Study period & payouts").getByRole("button", { name: "Record payout" }).click();
      const dialog = page.getByRole("dialog", { name: "Record a payout" });
      await dialog.getByText("₹2,00,000 of the sanction left").waitFor();
      await dialog.getByLabel("Amount (₹)").fill("2,00,000");
      dialogs.push(dialog);
    }
    await dialogs[0].getByRole("button", { name: "Record payout" }).click();
    await dialogs[0].waitFor({ state: "detached" });
    const [recorded] = await sql<{ data: string }>(app(), "SELECT data FROM assets WHERE id = ?", [id]);
    expect(JSON.parse(recorded.data).disbursals).toHaveLength(JSON.parse(data).disbursals.length + 1);
    await dialogs[1].getByRole("button", { name: "Record payout" }).click();
    await dialogs[1].getByText("That's more than the ₹20,00,000 sanctioned (₹20,00,000 already recorded)").waitFor();
    expect(await sql(app(), "SELECT data FROM assets WHERE id = ?", [id])).toEqual([recorded]);
    for (const { expectNoProblems } of windows) expectNoProblems();
  });

  it("a redemption dated in a term that a renewal meanwhile replaced is refused in the date field's words", async () => {
    const fd = app().family!.assets.ashaFd;
    const { page, expectNoProblems } = await opened(`/fixed/${fd.id}`);
    const [{ data }] = await sql<{ data: string }>(app(), "SELECT data FROM assets WHERE id = ?", [fd.id]);
    const stored = JSON.parse(data) as { start: string; maturity: string; principal: number; rate: number };
    await page.getByRole("button", { name: "Redeem", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: /^Redeem / });
    const [year, month, day] = stored.start.split("-");
    await typeDate(dialog, "Redeemed on", `${day}/${month}/${year}`);
    await dialog.getByLabel("Amount received (₹)").fill(String(stored.principal));

    // An import renews the deposit while the dialog is open: its term now begins at the old maturity.
    const renewed = { ...stored, history: [...((stored as { history?: unknown[] }).history ?? []), { principal: stored.principal, rate: stored.rate, start: stored.start, maturity: stored.maturity, renewed_on: stored.maturity }], start: stored.maturity };
    await app().host.invoke("db_execute", { sql: "UPDATE assets SET data = ? WHERE id = ?", params: [JSON.stringify(renewed), fd.id] });
    const [before] = await sql(app(), "SELECT data, is_closed FROM assets WHERE id = ?", [fd.id]);

    await dialog.getByRole("button", { name: "Mark redeemed" }).click();
    await dialog.getByText("Can't be before the FD started").waitFor();
    expect(await sql(app(), "SELECT data, is_closed FROM assets WHERE id = ?", [fd.id])).toEqual([before]);
    expectNoProblems();
  });

  // A new member's own Infosys: 100 bought in 2023, 60 sold in 2024.
  async function newInfosys() {
    const { infy } = app().family!.instruments;
    const { last_insert_id: memberId } = (await app().host.invoke("db_execute", { sql: "INSERT INTO members(name, sort) VALUES ('Kabir Rao', 9)", params: [] })) as { last_insert_id: number };
    for (const [date, units] of [["2023-01-10", 100], ["2024-06-10", -60]] as const) {
      await app().host.invoke("db_execute", {
        sql: "INSERT INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, source) VALUES (?, ?, ?, ?, ?, 1500, ?, 'manual')",
        params: [infy.id, memberId, date, units > 0 ? "buy" : "sell", units, units * 150_000],
      });
    }
    const watched = await opened(`/investments/${infy.id}-${memberId}`);
    const units = async () => (await sql<{ units: number }>(app(), "SELECT units FROM transactions WHERE instrument_id = ? AND member_id = ? AND units <> 0 ORDER BY date", [infy.id, memberId])).map((row) => row.units);
    return { ...watched, infy, memberId, units };
  }

  it("a back-dated sale that the later sale outruns is asked about, stored only once agreed", async () => {
    const { page, units, expectNoProblems } = await newInfosys();
    const sell = async () => {
      await page.getByRole("button", { name: "Add transaction" }).first().click();
      const dialog = page.getByRole("dialog", { name: "Add transaction" });
      await dialog.getByLabel("Type").selectOption("sell");
      await typeDate(dialog, "Date", "01/05/2023");
      await dialog.getByLabel("Units").fill("80");
      await dialog.getByLabel("Price per unit (₹)").fill("1,400");
      await dialog.getByRole("button", { name: "Add transaction" }).click();
      return { dialog, question: page.getByRole("dialog", { name: "Later sales would take out more than you hold" }) };
    };
    const declined = await sell();
    await declined.question.getByText("With this change, 40 units sold by 10 Jun 2024 would have no purchase on record. Save it anyway?").waitFor();
    await declined.question.getByRole("button", { name: "Cancel" }).click();
    expect(await units()).toEqual([100, -60]);
    await declined.dialog.getByRole("button", { name: "Add transaction" }).click();
    await declined.question.getByRole("button", { name: "Save anyway" }).click();
    await declined.dialog.waitFor({ state: "detached" });
    expect(await units()).toEqual([100, -80, -60]);
    expectNoProblems();
  });

  it("a sale on a holding whose member another window deleted says it changed, never the database's words", async () => {
    const { page, memberId, expectNoProblems } = await newInfosys();
    await page.getByRole("button", { name: "Add transaction" }).first().click();
    const dialog = page.getByRole("dialog", { name: "Add transaction" });
    await dialog.getByLabel("Type").selectOption("sell");
    await dialog.getByLabel("Units").fill("10");
    await dialog.getByLabel("Price per unit (₹)").fill("1,400");
    await app().host.invoke("db_execute", { sql: "DELETE FROM members WHERE id = ?", params: [memberId] });
    await dialog.getByRole("button", { name: "Add transaction" }).click();
    await dialog.getByText(CHANGED_ELSEWHERE).waitFor();
    expect(await dialog.getByText(/constraint failed/i).count()).toBe(0);
    expect(await sql(app(), "SELECT id FROM transactions WHERE member_id = ?", [memberId])).toEqual([]);
    expectNoProblems();
  });
});

describe("a deposit list's renewed term", () => {
  it("saves unchanged from its correction, leaving the deposit byte for byte", async () => {
    const { page } = await opened("/import");
    await page.getByLabel("Statement file").setInputFiles(fileURLToPath(new URL("../web/imports/fixtures/fd-list.csv", import.meta.url)));
    await page.getByRole("button", { name: /^Import \d+ deposits?$/ }).click();
    await page.getByRole("heading", { name: "Fixed deposits imported" }).waitFor();
    const [imported] = await sql<{ id: number; data: string; updated_at: string }>(app(), "SELECT id, data, updated_at FROM assets WHERE type = 'fd' AND data LIKE '%40123456789%'");
    expect(JSON.parse(imported.data).history[0]).toMatchObject({ maturity_value: 106_975 });

    const fd = await opened(`/fixed/${imported.id}`);
    await section(fd.page, "Terms").getByRole("button", { name: "Edit term 1" }).click();
    const dialog = fd.page.getByRole("dialog", { name: "Correct term 1" });
    expect(await dialog.getByLabel("Received at maturity (₹)").inputValue()).toBe("106975");
    await dialog.locator('button[type="submit"]').click();
    await dialog.waitFor({ state: "detached" });
    expect(await sql(app(), "SELECT id, data, updated_at FROM assets WHERE id = ?", [imported.id])).toEqual([imported]);
    fd.expectNoProblems();
  });
});

describe("a SIP set up on the holding's page", () => {
  it("shows its instalments in the transactions card and the SIP list at once", async () => {
    // A new member's fund holding of one purchase, as in a first SIP.
    const flexi = app().family!.instruments.flexi;
    const { last_insert_id: memberId } = (await app().host.invoke("db_execute", { sql: "INSERT INTO members(name, sort) VALUES ('Meena Iyer', 9)", params: [] })) as { last_insert_id: number };
    await app().host.invoke("db_execute", {
      sql: "INSERT INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, source) VALUES (?, ?, '2024-01-10', 'buy', 100, 50, 500000, 'manual')",
      params: [flexi.id, memberId],
    });
    const { page, expectNoProblems } = await opened(`/investments/${flexi.id}-${memberId}`);
    await page.getByText("1 in the ledger", { exact: true }).waitFor();
    const sips = section(page, "SIP");
    await sips.getByRole("button", { name: "Set up SIP" }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByLabel("Amount (₹)").fill("7,777");
    // Three months back: the instalments since then fall due at once.
    const [year, month] = DEMO_TODAY.split("-").map(Number);
    const [y, m] = month <= 3 ? [year - 1, month + 9] : [year, month - 3];
    await typeDate(dialog, "First instalment on", `01/${String(m).padStart(2, "0")}/${y}`);
    await dialog.getByRole("button", { name: "Set up SIP" }).click();
    await dialog.waitFor({ state: "detached" });

    const rows = await sql(app(), "SELECT id FROM transactions WHERE instrument_id = ? AND member_id = ?", [flexi.id, memberId]);
    expect(rows.length).toBeGreaterThanOrEqual(3);
    // Without leaving the page: the transactions card counts the instalments, and the plan waits on none of them.
    await page.getByText(`${rows.length} in the ledger`, { exact: true }).waitFor();
    await sips.getByText("₹7,777").first().waitFor();
    expect(await sips.getByText("Waiting for NAV").count()).toBe(0);
    expectNoProblems();
  });
});
