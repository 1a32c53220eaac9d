// The asset form and the deposit dialogs on the demo family, typed the way
// people mistype: each refused value shows its sentence on screen and leaves
// the ledger as it was; a submit pressed twice writes once; a corrected value
// takes its sentence away and is saved exactly once.
import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { sql, useApp } from "./support/app";
import type { WatchedPage } from "./support/problems";
import { screenshots } from "./support/screenshots";

const app = useApp({ path: "/fixed" });

const assetData = async (id: number) => (await sql<{ data: string; is_closed: number }>(app(), "SELECT data, is_closed FROM assets WHERE id = ?", [id]))[0];
const assetsNamed = async (name: string) => (await sql<{ data: string }>(app(), "SELECT data FROM assets WHERE name = ?", [name])).map((row) => JSON.parse(row.data));
const userRateCards = async () => (await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = 'fd_rate_cards'"))[0]?.value ?? null;

/** A typed date is read when the field is left, as a person tabs on. */
async function typeDate(dialog: Locator, label: string, typed: string) {
  const field = dialog.getByLabel(label, { exact: true });
  await field.fill(typed);
  await field.press("Tab");
}

/**
 * One tab for the tests of a page, opened at the first of them: each test
 * closes its dialog again, and the ledger carries on between them.
 */
function sharedTab(path: () => string, heading: string): () => Promise<WatchedPage> {
  let tab: Promise<WatchedPage> | undefined;
  return () =>
    (tab ??= app()
      .open(path())
      .then(async (watched) => {
        await watched.page.getByRole("heading", { name: heading, level: 1 }).waitFor();
        return watched;
      }));
}

const fixedTab = sharedTab(() => "/fixed", "Fixed income");
const depositTab = sharedTab(() => `/fixed/${app().family!.assets.ashaFd.id}`, "HDFC Bank FD");

async function openNewFd(page: Page): Promise<Locator> {
  const block = page.locator("section").filter({ has: page.getByRole("heading", { name: "Fixed deposits", exact: true }) });
  await block.getByRole("button", { name: "Add deposit" }).click();
  const dialog = page.getByRole("dialog", { name: "Add FD" });
  await dialog.waitFor();
  return dialog;
}

async function fillFd(dialog: Locator, name: string, principal: string, rate: string) {
  await dialog.getByLabel("Name", { exact: true }).fill(name);
  await dialog.getByLabel("Amount deposited (₹)").fill(principal);
  await dialog.getByLabel("Interest rate (% a year)").fill(rate);
  await typeDate(dialog, "Opened on", "01/06/2026");
  await typeDate(dialog, "Matures on", "01/06/2027");
}

describe("the asset form", () => {
  it("refuses an EPF balance dated in the future, and saves the corrected date once", async () => {
    const epf = app().family!.assets.ashaEpf.id;
    const before = await assetData(epf);
    const { page, expectNoProblems } = await app().open(`/fixed/${epf}`);
    await page.getByRole("heading", { level: 1 }).waitFor();
    await page.getByRole("button", { name: "Edit", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: /^Edit / });
    await typeDate(dialog, "Balance on", "15/12/2027");
    await dialog.getByRole("button", { name: "Save changes" }).click();
    await dialog.getByText("On or before 15/12/2026", { exact: true }).waitFor();
    expect(await assetData(epf)).toEqual(before);
    await screenshots(page, "forms", "asset-date-refused");

    await typeDate(dialog, "Balance on", "01/12/2026");
    await expect.poll(() => dialog.getByText("On or before 15/12/2026", { exact: true }).count()).toBe(0);
    await dialog.getByRole("button", { name: "Save changes" }).click();
    await dialog.waitFor({ state: "hidden" });
    await expect.poll(async () => JSON.parse((await assetData(epf)).data).as_of).toBe("2026-12-01");
    expectNoProblems();
  });

  it("adds one asset however often Enter is pressed", async () => {
    const { page, expectNoProblems } = await fixedTab();
    const dialog = await openNewFd(page);
    await fillFd(dialog, "Enter twice FD", "50,000", "7.1");
    await dialog.getByLabel("Name", { exact: true }).press("Enter");
    await page.keyboard.press("Enter");
    await page.getByText("Enter twice FD").first().waitFor();
    // On a busy machine the first save may end before the second Enter
    // lands: focus is back on "Add deposit" then, and the Enter opens a new,
    // empty dialog, as it would for a user.
    if (await dialog.isVisible()) {
      expect(await dialog.getByLabel("Name", { exact: true }).inputValue()).toBe("");
      await page.keyboard.press("Escape");
    }
    await dialog.waitFor({ state: "hidden" });
    expect(await assetsNamed("Enter twice FD")).toEqual([expect.objectContaining({ principal: 50_000, rate: 7.1, start: "2026-06-01", maturity: "2027-06-01" })]);
    expectNoProblems();
  });

  it.each([
    ["a negative deposit", "-50,000", "7.1", { "Amount deposited (₹)": "Enter an amount above ₹0" }],
    ["a negative rate", "50,000", "-7", { "Interest rate (% a year)": "Enter a rate above 0%" }],
    ["a rate of 0", "50,000", "0", { "Interest rate (% a year)": "Enter a rate above 0%" }],
  ])("refuses %s with a sentence and writes nothing", async (_, principal, rate, sentences) => {
    const { page, expectNoProblems } = await fixedTab();
    const dialog = await openNewFd(page);
    await fillFd(dialog, "Refused FD", principal, rate);
    await dialog.getByRole("button", { name: "Add FD" }).click();
    for (const sentence of Object.values(sentences)) await dialog.getByText(sentence, { exact: true }).waitFor();
    await expect.poll(() => dialog.getByText("Value today ≈", { exact: false }).count()).toBe(0);
    expect(await assetsNamed("Refused FD")).toEqual([]);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await dialog.waitFor({ state: "hidden" });
    expectNoProblems();
  });
});

describe("a deposit's page", () => {
  it("puts Redeem and Renew in the header, and the terms and rate check between the chart and the details", async () => {
    const { page, expectNoProblems } = await depositTab();
    const header = page.locator("header").filter({ has: page.getByRole("heading", { name: "HDFC Bank FD", level: 1 }) });
    await header.getByRole("button", { name: "Redeem", exact: true }).waitFor();
    const sections = ["Value over time", "Terms", "Rate check", "Details"];
    // The chart and the rate check draw once their own reads are in.
    for (const title of sections) await page.getByRole("heading", { name: title, exact: true, level: 2 }).waitFor();
    const headings = await page.getByRole("heading", { level: 2 }).allInnerTexts();
    expect(headings.filter((title) => sections.includes(title))).toEqual(sections);
    expect(await header.getByRole("button", { name: "Renew", exact: true }).getAttribute("class")).toMatch(/bg-primary/);
    expectNoProblems();
  });
});

describe("renewing and redeeming a deposit", () => {
  it.each([
    ["a renewal at −5 %", "New interest rate (% a year)", "-5", "Enter a rate above 0%"],
    ["a new deposit of −50,000", "Amount in the new FD (₹)", "-50,000", "Enter the amount"],
    ["a renewal date that is no date", "Renewed on", "31/02/2026", "Use DD/MM/YYYY"],
    ["a renewal before the FD started", "Renewed on", "01/01/2020", "Can't be before the FD started"],
  ])("refuses %s and leaves the FD as it was", async (_, label, typed, sentence) => {
    const id = app().family!.assets.ashaFd.id;
    const before = await assetData(id);
    const { page, expectNoProblems } = await depositTab();
    await page.getByRole("button", { name: "Renew", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "Renew HDFC Bank FD" });
    if (label === "Renewed on") await typeDate(dialog, label, typed);
    else await dialog.getByLabel(label, { exact: true }).fill(typed);
    await dialog.getByRole("button", { name: "Renew" }).click();
    await dialog.getByText(sentence, { exact: true }).waitFor();
    expect(await assetData(id)).toEqual(before);
    if (label === "New interest rate (% a year)") await screenshots(page, "forms", "renew-refused");
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await dialog.waitFor({ state: "hidden" });
    expectNoProblems();
  });

  it("does not redeem an FD on a date that does not exist", async () => {
    const id = app().family!.assets.ashaFd.id;
    const before = await assetData(id);
    const { page, expectNoProblems } = await depositTab();
    await page.getByRole("button", { name: "Redeem", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "Redeem HDFC Bank FD" });
    await typeDate(dialog, "Redeemed on", "31/02/2026");
    await dialog.getByRole("button", { name: "Mark redeemed" }).click();
    await dialog.getByText("Use DD/MM/YYYY", { exact: true }).waitFor();
    expect(await page.getByText("Marked as redeemed", { exact: true }).count()).toBe(0);
    expect(await assetData(id)).toEqual(before);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await dialog.waitFor({ state: "hidden" });
    expectNoProblems();
  });
});

describe("the rate card editor", () => {
  it("refuses a card in force from a future date, then saves the corrected card once", async () => {
    const before = await userRateCards();
    const { page, expectNoProblems } = await depositTab();
    await page.getByRole("button", { name: "Rate cards", exact: true }).click();
    await page.getByRole("dialog", { name: "FD rate cards" }).getByRole("button", { name: "Add a card" }).click();
    const editor = page.getByRole("dialog", { name: "Add a rate card" });
    await typeDate(editor, "In force from", "01/01/2030");
    await editor.getByRole("button", { name: "Save card" }).click();
    await editor.getByText("On or before 15/12/2026", { exact: true }).waitFor();
    expect(await userRateCards()).toBe(before);

    await typeDate(editor, "In force from", "01/12/2026");
    await expect.poll(() => editor.getByText("On or before 15/12/2026", { exact: true }).count()).toBe(0);
    await editor.getByRole("button", { name: "Save card" }).click();
    await page.getByText("Rate card saved", { exact: true }).first().waitFor();
    const saved = JSON.parse((await userRateCards()) ?? "[]") as { bank: string; effective: string }[];
    expect(saved.filter((card) => card.effective === "2026-12-01")).toEqual([expect.objectContaining({ bank: "hdfc" })]);
    expect(saved.some((card) => card.effective === "2030-01-01")).toBe(false);
    await page.getByRole("dialog", { name: "FD rate cards" }).getByRole("button", { name: "Done" }).click();
    expectNoProblems();
  });
});
