// Reading a statement PDF on the import page in the browser, where its pages
// are shared among real workers: a long statement read whole, one read
// cancelled half-way, and a PDF of more pages than any statement refused.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { tooManyPages } from "../web/imports/reading";
import { largeStatementPdf } from "../web/testing/largeStatement";
import { textPdf } from "../web/testing/textPdf";
import { useApp } from "./support/app";

const app = useApp({ path: "/import" });

const pick = (page: Page, name: string, buffer: Buffer) =>
  page.getByLabel("Statement file").setInputFiles({ name, mimeType: "application/pdf", buffer });

describe("reading a statement PDF", () => {
  it("reads a twenty-year statement whole, every page in its place", async () => {
    const { page, expectNoProblems } = app().page;
    await pick(page, "cas-twenty-years.pdf", largeStatementPdf(40, 250));
    await page.getByRole("button", { name: "Import 40 holdings" }).waitFor();
    const table = page.locator("table", { has: page.getByRole("columnheader", { name: "Txns" }) });
    const txns = await table.locator("tbody tr td:nth-child(4)").allInnerTexts();
    expect(txns).toEqual(Array(40).fill("250"));
    await page.getByText("Kestrel Fund 040 - Direct Growth").waitFor();
    await page.getByRole("button", { name: "Cancel" }).click();
    expectNoProblems();
  });

  it("stops reading when cancelled, and reads the next file", async () => {
    const { page, expectNoProblems } = app().page;
    await pick(page, "cas-long.pdf", largeStatementPdf(150, 300));
    const reading = page.getByRole("status").filter({ hasText: "Reading statement…" });
    await reading.waitFor();
    await page.getByRole("button", { name: "Cancel" }).click();
    await reading.waitFor({ state: "detached" });
    expect(await page.getByRole("alert").count()).toBe(0);
    await page.getByText("Choose or drop a statement").waitFor();
    await pick(page, "cas-short.pdf", largeStatementPdf(2, 20));
    await page.getByRole("button", { name: "Import 2 holdings" }).waitFor();
    expect(await page.getByText("cas-long.pdf").count()).toBe(0);
    await page.getByRole("button", { name: "Cancel" }).click();
    expectNoProblems();
  });

  it("refuses a PDF of more pages than any statement, in the app's words", async () => {
    const { page, expectNoProblems } = app().page;
    await pick(page, "scan.pdf", textPdf(Array.from({ length: 1001 }, () => [{ x: 40, y: 800, text: "Scanned page" }])));
    await expect.poll(() => page.getByRole("alert").innerText()).toBe(tooManyPages(1001));
    expectNoProblems();
  });
});
