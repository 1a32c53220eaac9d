// The import page on the demo family, driven as a user would: a locked
// consolidated account statement opened with a wrong and then the right
// password, previewed and imported; depository statements of two members
// and of two months out of order, down to the investments page; one
// investor's overlapping registrars' statements and depository statement as
// their printers lay them out, down to the investments page; a pension
// statement and a deposit list through their previews; a sheet of neither
// kind; a second file dropped while the first is read; the other
// depository's statement with headings PDF.js joins and funds held in demat;
// a forty-fund statement; an import the lock cuts off. Each result is
// checked in the ledger.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { formatMoney, formatUnits } from "../web/format";
import { largeStatementPdf } from "../web/testing/largeStatement";
import { DEVHOST_PASSWORD, sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";
import { scratchFolder } from "./support/scratch";

const app = useApp({ path: "/import" });

const fixture = (name: string) => fileURLToPath(new URL(`../web/imports/fixtures/${name}`, import.meta.url));
const passwordOf = (name: string) => JSON.parse(readFileSync(fixture(`${name}.json`), "utf8")).password as string;
const casPassword = passwordOf("cas-cams-kfin.pdf");

const pick = (page: Page, ...paths: string[]) => page.getByLabel("Statement file").setInputFiles(paths);
const alert = (page: Page) => page.getByRole("alert");

async function fresh(): Promise<Page> {
  const { page } = await app().open("/import");
  await page.getByRole("heading", { name: "Import statements" }).waitFor();
  return page;
}

describe("the import page", () => {
  it("shows the picker, the hints and no previous imports on a ledger without any", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByText("Choose or drop a statement").waitFor();
    const hints = page.locator("section", { has: page.getByRole("heading", { name: "Where to get it" }) });
    const titles = await hints.locator("li > div:first-child").allInnerTexts();
    expect(titles).toEqual(["CAMS / KFintech (recommended)", "NSDL / CDSL", "NPS (Protean CRA)", "Fixed deposits (any bank)"]);
    expect(await page.getByText("Previous imports").count()).toBe(0);
    await screenshots(page, "imports", "page");
    expectNoProblems();
  });

  it("puts the deposit hint first for ?for=fd", async () => {
    const { page, expectNoProblems } = await app().open("/import?for=fd");
    await page.getByText("Choose or drop your bank's FD list").waitFor();
    await page.getByText("(HDFC's PDF works too)", { exact: false }).waitFor();
    expectNoProblems();
  });

  it("opens a locked CAS with its password, previews it and imports it once", async () => {
    const { page, expectNoProblems } = app().page;
    await pick(page, fixture("cas-cams-kfin.pdf"));
    const password = page.getByLabel("PDF password");
    await password.waitFor();
    expect(await alert(page).count()).toBe(0);
    await password.fill("not-it");
    await page.getByRole("button", { name: "Open" }).click();
    await expect
      .poll(() => alert(page).innerText())
      .toBe("That password didn't open it. CAMS/KFintech use the password you set when requesting it; NSDL/CDSL use your PAN in capitals.");
    await password.fill(casPassword);
    await page.getByRole("button", { name: "Open" }).click();

    await page.getByText("CAMS / KFintech", { exact: true }).waitFor();
    await page.getByText("cas-cams-kfin.pdf").waitFor();
    expect(await page.getByLabel("Import into").inputValue()).toBe(String(app().family!.members.asha.id));
    await screenshots(page, "imports", "cas-preview");

    await page.getByRole("button", { name: "Import 3 holdings" }).click();
    await page.getByRole("heading", { name: "Imported 3 holdings" }).waitFor();
    const rows = await sql<{ n: number }>(app(), "SELECT count(*) AS n FROM transactions WHERE source = 'cas' AND member_id = ?", [app().family!.members.asha.id]);
    expect(rows[0].n).toBeGreaterThan(0);
    await page.getByText(`${rows[0].n} new transactions.`).waitFor();
    await screenshots(page, "imports", "cas-result");

    const held = await sql<{ isin: string; units: number }>(
      app(),
      "SELECT i.isin, round(sum(t.units), 3) AS units FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
        "WHERE t.source = 'cas' GROUP BY i.isin ORDER BY i.isin",
    );
    // The liquid fund's rows add up to 11 units: its opening 10 and a switch of 1.
    expect(held).toEqual([
      { isin: "INF179K01608", units: 4.25 },
      { isin: "INF846K01CH7", units: 11 },
      { isin: "INF846K01DP8", units: 289.091 },
    ]);

    // The holdings are on the investments page.
    await page.getByRole("button", { name: "See investments" }).click();
    await pageHeading(page, "Investments");
    await page.getByText("HDFC Flexi Cap Fund", { exact: false }).first().waitFor();
    await page.getByRole("navigation", { name: "Main" }).getByRole("link", { name: /^Import statements/ }).click();
    await pageHeading(page, "Import statements");
    await page.getByText("Choose or drop a statement").waitFor();

    // The same statement again adds nothing and says so.
    await pick(page, fixture("cas-cams-kfin.pdf"));
    await page.getByLabel("PDF password").fill(casPassword);
    await page.getByRole("button", { name: "Open" }).click();
    await page.getByRole("button", { name: "Import 3 holdings" }).click();
    await page.getByText(`0 new transactions, ${rows[0].n} already in your ledger.`).waitFor();
    const again = await sql<{ n: number }>(app(), "SELECT count(*) AS n FROM transactions WHERE source = 'cas'");
    expect(again[0].n).toBe(rows[0].n);
    await page.getByRole("button", { name: "Import another" }).click();
    await page.getByText("Previous imports").waitFor();
    // The list reloads once the price run after the import has finished.
    await expect.poll(() => page.locator("td", { hasText: "cas-cams-kfin.pdf" }).count()).toBe(2);
    expectNoProblems();
  });

  it("keeps two members' copies of one statement row and settles two months imported out of order", async () => {
    const page = await fresh();
    const { meera, vikram } = app().family!.members;
    const importDepository = async (name: string, memberId: number, holdings: number, result: string) => {
      await pick(page, fixture(name));
      await page.getByLabel("PDF password").fill(passwordOf(name));
      await page.getByRole("button", { name: "Open" }).click();
      await page.getByText("NSDL / CDSL", { exact: true }).waitFor();
      await page.getByLabel("Import into").selectOption(String(memberId));
      await page.getByRole("button", { name: `Import ${holdings} holdings` }).click();
      await page.getByRole("heading", { name: `Imported ${holdings} holdings` }).waitFor();
      await page.getByText(result, { exact: true }).waitFor();
      await page.getByRole("button", { name: "Import another" }).click();
      await page.getByText("Choose or drop a statement").waitFor();
    };
    // December first, then October, which still listed Infosys: December's
    // rows give way to October's and Infosys is sold by December.
    await importDepository("cas-cdsl-2024-12.pdf", meera.id, 6, "6 new transactions.");
    await importDepository("cas-cdsl-2024-10.pdf", meera.id, 7, "8 new transactions.");
    // Another member holding the same share in the same quantity on the same day.
    await importDepository("cas-nsdl-2024-10-ravi.pdf", vikram.id, 2, "2 new transactions.");

    const unitsOn = (memberId: number, date: string) =>
      sql<{ isin: string; units: number }>(
        app(),
        "SELECT i.isin, round(sum(t.units), 3) AS units FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
          "WHERE t.member_id = ? AND t.source = 'cas' AND t.date <= ? GROUP BY i.isin ORDER BY i.isin",
        [memberId, date],
      );
    expect(await unitsOn(meera.id, "2024-10-31")).toEqual([
      { isin: "IN0020230085", units: 50 },
      { isin: "INE002A01018", units: 20 },
      { isin: "INE009A01021", units: 15 },
      { isin: "INE040A01034", units: 40 },
      { isin: "INE296A07SE7", units: 10 },
      { isin: "INF179K01VK8", units: 12.345 },
      { isin: "INF204KB14I2", units: 100 },
    ]);
    expect(await unitsOn(meera.id, "2024-12-31")).toEqual([
      { isin: "IN0020230085", units: 50 },
      { isin: "INE002A01018", units: 20 },
      { isin: "INE009A01021", units: 0 },
      { isin: "INE040A01034", units: 20 },
      { isin: "INE296A07SE7", units: 10 },
      { isin: "INF179K01VK8", units: 12.345 },
      { isin: "INF204KB14I2", units: 200 },
    ]);
    expect(await unitsOn(vikram.id, "2024-10-31")).toEqual([
      { isin: "INE002A01018", units: 20 },
      { isin: "INE154A01025", units: 100 },
    ]);

    // The investments page: each member holds their own, the government
    // security at its units and December's price.
    const { page: list, expectNoProblems } = await app().open("/investments");
    await pageHeading(list, "Investments");
    await list.getByLabel("Holder").selectOption(String(meera.id));
    const row = (name: string) => list.locator("tbody tr.row").filter({ hasText: name });
    await row("GOI 7.18% GS 2033").waitFor();
    const gsec = await row("GOI 7.18% GS 2033").innerText();
    expect(gsec).toContain(formatUnits(50));
    expect(gsec).toContain(formatMoney(50 * 101.05));
    expect(await row("RELIANCE INDUSTRIES LTD").innerText()).toContain(formatUnits(20));
    expect(await row("8.10% BAJAJ FINANCE LTD NCD 2026").count()).toBe(1);
    await list.getByLabel("Holder").selectOption(String(vikram.id));
    await row("ITC LTD").waitFor();
    expect(await row("RELIANCE INDUSTRIES LTD").innerText()).toContain(formatUnits(20));

    // The rows that bring a holding to each statement's figure, on its page.
    await list.getByLabel("Holder").selectOption(String(meera.id));
    await row("HDFC Bank Ltd").click();
    await list.getByRole("heading", { name: "HDFC Bank Ltd" }).waitFor();
    const transactions = list.locator("section").filter({ has: list.getByRole("heading", { name: "Transactions" }) });
    await transactions.getByRole("button", { name: "Sell on 31 Dec 2024", exact: false }).first().waitFor();
    await transactions.evaluate((section) => section.scrollIntoView({ block: "start" }));
    await screenshots(list, "imports", "statement-rows");
    expectNoProblems();
  });

  it("imports two overlapping registrars' statements and a depository statement, each holding at what the statements say", async () => {
    const page = await fresh();
    const { kamala } = app().family!.members;
    const importStatement = async (name: string, holdings: number, result: string) => {
      await pick(page, fixture(name));
      await page.getByLabel("PDF password").fill(passwordOf(name));
      await page.getByRole("button", { name: "Open" }).click();
      await page.getByRole("button", { name: `Import ${holdings} holdings` }).waitFor();
      expect(await page.getByLabel("Import into").inputValue()).toBe(String(kamala.id));
      await page.getByRole("button", { name: `Import ${holdings} holdings` }).click();
      await page.getByRole("heading", { name: `Imported ${holdings} holdings` }).waitFor();
      await page.getByText(result, { exact: true }).waitFor();
      await page.getByRole("button", { name: "Import another" }).click();
      await page.getByText("Choose or drop a statement").waitFor();
    };
    // The preview names the rows that count for nothing.
    await pick(page, fixture("cas-kestrel-2023-24.pdf"));
    await page.getByLabel("PDF password").fill(passwordOf("cas-kestrel-2023-24.pdf"));
    await page.getByRole("button", { name: "Open" }).click();
    await page.getByText("cancels the row it reverses", { exact: false }).first().waitFor();
    await page.getByRole("button", { name: "Cancel" }).click();
    await importStatement("cas-kestrel-2023-24.pdf", 4, "14 new transactions.");
    // The later statement of one folio repeats four of the first one's rows
    // and the short-duration fund's; the other folio is left as it was. Its
    // opening figures agree with the ledger: rows of no units, not new ones.
    await importStatement("cas-kestrel-folio-5566778.pdf", 2, "1 new transactions, 7 already in your ledger.");
    await importStatement("cas-nsdl-2025-03-kamala.pdf", 5, "5 new transactions.");

    const { page: list, expectNoProblems } = await app().open("/investments");
    await pageHeading(list, "Investments");
    await list.getByLabel("Holder").selectOption(String(kamala.id));
    const row = (name: string) => list.locator("tbody tr.row").filter({ hasText: name });
    await row("Kestrel Flexi Cap Fund").waitFor();
    const held: [string, number, number][] = [
      ["Kestrel Flexi Cap Fund", 536.142, 118],
      ["Kestrel Short Duration Fund", 416, 130],
      ["Kestrel Dividend Yield Fund", 1000, 30],
      ["COAL INDIA LTD", 100, 385.4],
      ["LARSEN & TOUBRO LTD", 250, 3450],
      ["ASIAN PAINTS LTD", 40, 2250],
      ["TATA CAPITAL LTD NCD SR 2026", 10, 1012.5],
      ["KESTREL LARGE CAP FUND", 230, 115],
    ];
    for (const [name, units, price] of held) {
      const text = await row(name).innerText();
      expect(text, name).toContain(formatUnits(units));
      expect(text, name).toContain(formatMoney(units * price));
    }
    expectNoProblems();
  });

  it("imports the other depository's statement, its headings joined and its funds in demat, each holding at its units, value and tax class", async () => {
    const page = await fresh();
    const { meera } = app().family!.members;
    const name = "cas-cdsl-2026-11-meera.pdf";
    await pick(page, fixture(name));
    await page.getByLabel("PDF password").fill(passwordOf(name));
    await page.getByRole("button", { name: "Open" }).click();
    await page.getByText("NSDL / CDSL", { exact: true }).waitFor();
    await page.getByLabel("Import into").selectOption(String(meera.id));
    await page.getByRole("button", { name: "Import 6 holdings" }).click();
    await page.getByRole("heading", { name: "Imported 6 holdings" }).waitFor();

    const { page: list, expectNoProblems } = await app().open("/investments");
    await pageHeading(list, "Investments");
    await list.getByLabel("Holder").selectOption(String(meera.id));
    const row = (text: string) => list.locator("tbody tr.row").filter({ hasText: text });
    await row("OSPREY LOGISTICS LIMITED").waitFor();
    const held: [string, number, number, string][] = [
      ["OSPREY LOGISTICS LIMITED", 75, 30915, "Share"],
      ["ALPHA INDUSTRIES LIMITED", 50, 60217.5, "Share"],
      ["TATA CAPITAL LTD NCD SR 2028", 10, 10125, "Share"],
      ["KESTREL LARGE CAP FUND", 276, 31740, "Mutual fund"],
      ["KESTREL SHORT DURATION FUND", 1500, 31725, "Mutual fund"],
      ["UPSILON FLEXI CAP FUND", 190.9, 21953.5, "Mutual fund"],
    ];
    for (const [holding, units, value, kind] of held) {
      const text = await row(holding).innerText();
      expect(text, holding).toContain(formatUnits(units));
      expect(text, holding).toContain(formatMoney(value));
      expect(text, holding).toContain(kind);
      expect(text, holding).not.toContain("ALPHAIND");
    }
    // Each fund is taxed by its scheme: the equity fund as equity, the short-duration fund and the bond as debt.
    for (const [holding, taxed] of [
      ["KESTREL LARGE CAP FUND", "Taxed as equity"],
      ["KESTREL SHORT DURATION FUND", "Taxed as debt"],
      ["TATA CAPITAL LTD NCD SR 2028", "Taxed as debt"],
    ]) {
      await row(holding).click();
      await list.getByText(taxed, { exact: false }).first().waitFor();
      await list.goBack();
      await list.getByLabel("Holder").selectOption(String(meera.id));
      await row(holding).waitFor();
    }
    expectNoProblems();
  });

  it("imports a statement of forty funds, every holding at the statement's units and value", async () => {
    const page = await fresh();
    const { asha } = app().family!.members;
    const path = join(await scratchFolder("imports"), "cas-forty-funds.pdf");
    writeFileSync(path, largeStatementPdf(40, 12));
    await pick(page, path);
    await page.getByLabel("Import into").selectOption(String(asha.id));
    await page.getByRole("button", { name: "Import 40 holdings" }).click();
    await page.getByRole("heading", { name: "Imported 40 holdings" }).waitFor();
    await page.getByText("480 new transactions.", { exact: true }).waitFor();
    const held = await sql<{ name: string; units: number; price: number }>(
      app(),
      "SELECT i.name, round(sum(t.units), 3) AS units, (SELECT p.close FROM prices p WHERE p.instrument_id = i.id ORDER BY p.date DESC LIMIT 1) AS price " +
        "FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE t.member_id = ? AND i.name LIKE 'Kestrel Fund %' GROUP BY i.id ORDER BY i.name",
      [asha.id],
    );
    // Each fund bought ₹5,000 a month for a year at a price that rose by 0.25 a month from 20 + its number.
    const expected = Array.from({ length: 40 }, (_, index) => {
      let units = 0;
      for (let month = 0; month < 12; month++) units = Math.round((units + Math.round((5000 / (20 + index + month * 0.25)) * 1000) / 1000) * 1000) / 1000;
      return { name: `Kestrel Fund ${String(index + 1).padStart(3, "0")} - Direct Growth`, units, price: 20 + index + 11 * 0.25 };
    });
    expect(held).toEqual(expected);

    const { page: list, expectNoProblems } = await app().open("/investments");
    await pageHeading(list, "Investments");
    await list.getByLabel("Holder").selectOption(String(asha.id));
    const row = (text: string) => list.locator("tbody tr.row").filter({ hasText: text });
    // The list names a fund without its plan.
    const shown = (fund: { name: string }) => fund.name.replace(" - Direct Growth", "");
    await row(shown(expected[0])).waitFor();
    for (const fund of expected) {
      const text = await row(shown(fund)).innerText();
      expect(text, fund.name).toContain(formatUnits(fund.units));
      expect(text, fund.name).toContain(formatMoney(Math.round(fund.units * fund.price * 100) / 100));
    }
    expectNoProblems();
  });

  it("an import the lock cuts off leaves nothing, and after unlock the page says it wasn't imported", async () => {
    const page = await fresh();
    const name = "cas-nsdl-2026-10-meera.pdf";
    const { meera } = app().family!.members;
    const counts = () => sql<{ rows: number; imports: number }>(app(), "SELECT (SELECT count(*) FROM transactions) AS rows, (SELECT count(*) FROM imports) AS imports");
    const before = await counts();
    await pick(page, fixture(name));
    await page.getByLabel("PDF password").fill(passwordOf(name));
    await page.getByRole("button", { name: "Open" }).click();
    await page.getByLabel("Import into").selectOption(String(meera.id));
    // The import's write is held back until the user has locked: the lock
    // lands between the import's reads and its write, as an idle lock can.
    let held: (() => void) | null = null;
    const locked = new Promise<void>((resolve) => {
      held = resolve;
    });
    let cutOff = false;
    await page.route("**/ipc", async (route) => {
      const body = route.request().postData() ?? "";
      if (!cutOff && body.includes('"db_batch"') && body.includes("INSERT INTO imports")) {
        cutOff = true;
        await locked;
      }
      await route.continue();
    });
    const sent = (command: string) => (response: { url(): string; request(): { postData(): string | null } }) =>
      response.url().endsWith("/ipc") && (response.request().postData() ?? "").includes(command);
    const writeAnswered = page.waitForResponse(sent("INSERT INTO imports"));
    await page.getByRole("button", { name: "Import 6 holdings" }).click();
    await expect.poll(() => cutOff).toBe(true);
    await page.getByRole("button", { name: "Lock now" }).click();
    await page.getByLabel("Master password").waitFor();
    // The write is answered "locked", and the import asks whether the ledger is.
    const statusAsked = writeAnswered.then(() => page.waitForResponse(sent('"vault_status"')));
    held!();
    await statusAsked;
    await page.getByLabel("Master password").fill(DEVHOST_PASSWORD);
    await page.getByRole("button", { name: "Unlock" }).click();
    await pageHeading(page, "Import statements");
    await page.getByRole("status").filter({ hasText: "The statement wasn't imported: the ledger was locked first. Import it again." }).waitFor();
    expect(await counts()).toEqual(before);

    // Imported again it is written whole, and the sentence goes with the next file.
    await pick(page, fixture(name));
    await page.getByLabel("PDF password").fill(passwordOf(name));
    await page.getByRole("button", { name: "Open" }).click();
    await page.getByLabel("Import into").selectOption(String(meera.id));
    expect(await page.getByText("The statement wasn't imported", { exact: false }).count()).toBe(0);
    await page.getByRole("button", { name: "Import 6 holdings" }).click();
    await page.getByRole("heading", { name: "Imported 6 holdings" }).waitFor();
    const after = (await counts())[0];
    expect(after.imports).toBe(before[0].imports + 1);
    expect(after.rows).toBeGreaterThan(before[0].rows);
  });

  it("previews a pension statement and imports it into a new account", async () => {
    const page = await fresh();
    await pick(page, fixture("nps-tier2.pdf"));
    await page.getByText("NPS · Protean · Tier II").waitFor();
    await page.getByText("All new.", { exact: false }).waitFor();
    await screenshots(page, "imports", "nps-preview");
    await page.getByRole("button", { name: "Import statement" }).click();
    await page.getByRole("heading", { name: /NPS account (added|updated)/ }).waitFor();
    await screenshots(page, "imports", "nps-result");
    const imports = await sql<{ format: string }>(app(), "SELECT format FROM imports WHERE file_name = 'nps-tier2.pdf'");
    expect(imports).toEqual([{ format: "NPS" }]);
  });

  it("previews a deposit list with its renewals and imports it", async () => {
    const page = await fresh();
    await pick(page, fixture("fd-list.csv"));
    await page.getByText("Fixed deposits", { exact: true }).waitFor();
    expect(await page.getByLabel("Bank").inputValue()).toBe("State Bank of India");
    await page.getByText("rows left out", { exact: false }).waitFor();
    await screenshots(page, "imports", "fd-preview");
    await page.getByRole("button", { name: /^Import \d+ deposits?$/ }).click();
    await page.getByRole("heading", { name: "Fixed deposits imported" }).waitFor();
    await screenshots(page, "imports", "fd-result");
    const chain = await sql<{ data: string }>(app(), "SELECT data FROM assets WHERE type = 'fd' AND data LIKE '%40123456789%'");
    expect(chain).toHaveLength(1);
    expect(JSON.parse(chain[0].data).history).toHaveLength(2);
  });

  it("says what a sheet of neither kind would need", async () => {
    const page = await fresh();
    const path = join(await scratchFolder("imports"), "notes.csv");
    writeFileSync(path, "Item,Cost\nBooks,400\n");
    await pick(page, path);
    await expect
      .poll(() => alert(page).innerText())
      .toBe(
        "This file isn't an NPS statement or a list of fixed deposits. An FD list needs a row of headings with the amount, rate, opening date and maturity date. CAS statements are PDFs.",
      );
  });

  it("shows the second file when it is dropped while the first is still being read", async () => {
    const page = await fresh();
    await pick(page, fixture("nps-tier1.pdf"));
    await pick(page, fixture("fd-list.xls"));
    await page.getByText("Fixed deposits", { exact: true }).waitFor();
    await page.getByText("fd-list.xls").waitFor();
    // The pension statement's read finishes later and must not replace it.
    await page.waitForTimeout(1500);
    expect(await page.getByText("NPS · Protean", { exact: false }).count()).toBe(0);
    await page.getByText("fd-list.xls").waitFor();
  });
});
