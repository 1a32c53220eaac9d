// The import page on the demo family, driven as a user would: a locked
// consolidated account statement opened with a wrong and then the right
// password, previewed and imported; a pension statement and a deposit list
// through their previews; a sheet of neither kind; a second file dropped
// while the first is read. Each result is checked in the ledger.
import { readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";

const app = useApp({ path: "/import" });

const fixture = (name: string) => fileURLToPath(new URL(`../web/imports/fixtures/${name}`, import.meta.url));
const casPassword = JSON.parse(readFileSync(fixture("cas-cams-kfin.pdf.json"), "utf8")).password as string;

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
    await page.getByText("HDFC Flexi Cap Fund", { exact: false }).first().waitFor();
    await page.getByRole("navigation", { name: "Main" }).getByRole("link", { name: /^Import statements/ }).click();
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
    await expect.poll(() => page.locator("td", { hasText: "cas-cams-kfin.pdf" }).count(), { timeout: 30_000 }).toBe(2);
    expectNoProblems();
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
    const path = join(tmpdir(), "corvane-notes.csv");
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
