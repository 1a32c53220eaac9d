// The family pages on the demo family: members added, edited and deleted;
// documents stored through the host's dialog queue, opened, copied out and
// deleted; the emergency sheet written, kept across a lock and printed to A4.
import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { hostRequest } from "../web/data/testing/devhost";
import { tinyPdf } from "../web/testing/textPdf";
import { DEVHOST_PASSWORD, sql, useApp } from "./support/app";
import { reportPath } from "./support/paths";
import { screenshots, SMALL_WINDOW } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";
import { scratchFolder } from "./support/scratch";

const app = useApp({ path: "/members" });
let files: string;

beforeAll(async () => {
  files = await scratchFolder("family");
});

const answerDialogs = (answers: (string | null)[]) => hostRequest(app().host.address, "POST", "/test/dialog-answers", { answers });
const opened = async () => (await hostRequest(app().host.address, "GET", "/test/opened")) as string[];
const blobs = () => readdirSync(join(app().host.dataDir, "docs")).sort();
const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first().waitFor();

async function memberCard(page: Page, name: string) {
  return page.locator("div", { has: page.getByRole("button", { name, exact: false }) }).filter({ has: page.getByRole("button", { name: "Delete" }) }).last();
}

describe("family members", () => {
  it("lists the demo family with its figures", async () => {
    const { page, expectNoProblems } = app().page;
    await pageHeading(page, "Family members");
    await page.getByText("Senior citizens").waitFor();
    await expect.poll(() => page.getByRole("button", { name: "Edit" }).count()).toBe(4);
    const kamala = await memberCard(page, "Kamala Rao");
    await expect.poll(() => kamala.getByText("Senior citizen").count()).toBe(1);
    const meera = await memberCard(page, "Meera Rao");
    await expect.poll(() => meera.getByText("Minor", { exact: true }).count()).toBe(1);
    // The PAN is masked on screen.
    await expect.poll(() => page.getByText("BX•••••21C").count()).toBe(1);
    expect(await page.getByText("BXHPR4821C").count()).toBe(0);
    await page.waitForLoadState("networkidle");
    await screenshots(page, "family", "members");
    await screenshots(page, "family", "members-small", { size: SMALL_WINDOW });
    expectNoProblems();
  });

  it("adds members, refusing a wrong PAN; the seventh gets the first colour again", async () => {
    const { page, expectNoProblems } = app().page;
    for (const [name, pan] of [
      ["Rohan Rao", "abcde1234f"],
      ["Sunita Rao", ""],
      ["Arjun Rao", ""],
    ]) {
      await page.getByRole("button", { name: "Add member" }).click();
      const dialog = page.getByRole("dialog", { name: "Add family member" });
      await dialog.getByRole("button", { name: "Add member" }).click();
      await dialog.getByText("Enter their name").waitFor();
      await dialog.getByLabel("Full name").fill(name);
      if (pan) {
        await dialog.getByLabel("PAN").fill("ABCD12345F");
        await dialog.getByRole("button", { name: "Add member" }).click();
        await dialog.getByText("PAN looks wrong (format ABCDE1234F)").waitFor();
        await dialog.getByLabel("PAN").fill(pan);
        expect(await dialog.getByLabel("PAN").inputValue()).toBe(pan.toUpperCase());
      }
      await dialog.getByRole("button", { name: "Add member" }).click();
      await dialog.waitFor({ state: "detached" });
      await page.getByRole("button", { name: new RegExp(name) }).first().waitFor();
    }
    const added = await sql<{ name: string; pan: string | null; relation: string; color: string }>(
      app(),
      "SELECT name, pan, relation, color FROM members WHERE name IN ('Rohan Rao', 'Sunita Rao', 'Arjun Rao') ORDER BY sort",
    );
    // Colours go by the count of members already there: the demo family has four.
    expect(added).toEqual([
      { name: "Rohan Rao", pan: "ABCDE1234F", relation: "Spouse", color: "#B78122" },
      { name: "Sunita Rao", pan: null, relation: "Spouse", color: "#64748B" },
      { name: "Arjun Rao", pan: null, relation: "Spouse", color: "#102A23" },
    ]);
    expectNoProblems();
  });

  it("edits a member: relation, birthday and the slab kept as a fraction", async () => {
    const { page, expectNoProblems } = app().page;
    const card = await memberCard(page, "Rohan Rao");
    await card.getByRole("button", { name: "Edit" }).click();
    const dialog = page.getByRole("dialog", { name: "Edit Rohan Rao" });
    await dialog.getByLabel("Relation").selectOption("Brother");
    await dialog.getByLabel("Income-tax slab").selectOption("20");
    await dialog.getByLabel("Tax residency").selectOption("nri");
    await dialog.getByRole("button", { name: "Save changes" }).click();
    await dialog.waitFor({ state: "detached" });
    await (await memberCard(page, "Rohan Rao")).getByText("NRI").waitFor();
    expect(await sql(app(), "SELECT relation, tax_slab, residency FROM members WHERE name = 'Rohan Rao'")).toEqual([
      { relation: "Brother", tax_slab: 0.2, residency: "nri" },
    ]);
    expectNoProblems();
  });

  it("deletes a member after asking; their documents stay, without a member", async () => {
    const { page, expectNoProblems } = app().page;
    const kamala = app().family!.members.kamala;
    const before = await sql<{ id: number }>(app(), "SELECT id FROM documents WHERE member_id = ?", [kamala.id]);
    expect(before.length).toBeGreaterThan(0);
    await (await memberCard(page, "Kamala Rao")).getByRole("button", { name: "Delete" }).click();
    const confirm = page.getByRole("dialog", { name: "Delete Kamala Rao?" });
    await confirm.getByText("Their investments, assets and loans are deleted too. Documents stay in the vault, unassigned.").waitFor();
    await confirm.getByRole("button", { name: "Delete" }).click();
    await toast(page, "Kamala Rao deleted");
    expect(await sql(app(), "SELECT id FROM members WHERE id = ?", [kamala.id])).toEqual([]);
    const after = await sql<{ member_id: number | null }>(app(), `SELECT member_id FROM documents WHERE id IN (${before.map((row) => row.id).join(",")})`);
    expect(after).toEqual(before.map(() => ({ member_id: null })));
    expectNoProblems();
  });
});

describe("documents vault", () => {
  const content = tinyPdf(["Sale deed", "Plot 12, Whitefield"]);
  let deedPath: string;
  let page: Page;

  beforeAll(async () => {
    deedPath = join(files, "Deed.final.pdf");
    await writeFile(deedPath, content);
  });

  it("shows the tiles and the table", async () => {
    const watched = await app().open("/vault");
    page = watched.page;
    await pageHeading(page, "Documents vault");
    await page.getByText("Essentials missing").waitFor();
    await page.getByRole("cell", { name: /Passport · Asha/ }).first().waitFor();
    await page.waitForLoadState("networkidle");
    await screenshots(page, "family", "documents");
    await screenshots(page, "family", "documents-small", { size: SMALL_WINDOW });
    watched.expectNoProblems();
  });

  it("stores a picked file as a blob the ledger lists, titled after the file", async () => {
    const before = blobs();
    await answerDialogs([deedPath]);
    await page.getByRole("button", { name: "Property" }).first().click();
    await page.getByRole("button", { name: "Add document" }).first().click();
    const dialog = page.getByRole("dialog", { name: "Add document" });
    expect(await dialog.getByLabel("Title").inputValue()).toBe("Deed.final");
    expect(await dialog.getByLabel("Category").inputValue()).toBe("Property");
    await dialog.getByLabel("Belongs to").selectOption({ label: "Asha Rao" });
    await dialog.getByRole("button", { name: "Add document" }).click();
    await toast(page, "Document encrypted and saved");
    const [row] = await sql<{ blob_id: string; file_name: string; size: number; mime: string; category: string; member_id: number }>(
      app(),
      "SELECT blob_id, file_name, size, mime, category, member_id FROM documents WHERE title = 'Deed.final'",
    );
    expect(row).toMatchObject({ file_name: "Deed.final.pdf", size: content.length, mime: "application/pdf", category: "Property", member_id: app().family!.members.asha.id });
    expect(blobs()).toEqual([...before, `${row.blob_id}.bin`].sort());
    expect(statSync(join(app().host.dataDir, "docs", `${row.blob_id}.bin`)).size).toBe(content.length + 40);
    await page.getByRole("cell", { name: /Deed\.final/ }).first().waitFor();
  });

  it("opens a decrypted copy and saves one where the user chose", async () => {
    const row = page.getByRole("row", { name: /Deed\.final/ });
    await row.getByRole("button", { name: "Open" }).click();
    await expect.poll(async () => (await opened()).length).toBe(1);
    const [copy] = await opened();
    expect(copy.startsWith(join(app().host.dataDir, "tmp"))).toBe(true);
    expect(copy.endsWith("/Deed.final.pdf")).toBe(true);
    expect(readFileSync(copy).equals(content)).toBe(true);

    const dest = join(files, "exported.pdf");
    await answerDialogs([dest]);
    await row.getByRole("button", { name: "Save a copy of Deed.final" }).click();
    await toast(page, "Decrypted copy saved");
    expect(readFileSync(dest).equals(content)).toBe(true);
  });

  it("cancelling an add deletes the fresh blob; cancelling an edit deletes nothing", async () => {
    const before = blobs();
    await answerDialogs([deedPath]);
    await page.getByRole("button", { name: "Add document" }).first().click();
    const adding = page.getByRole("dialog", { name: "Add document" });
    await adding.getByLabel("Title").waitFor();
    expect(blobs()).toHaveLength(before.length + 1);
    await adding.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => blobs()).toEqual(before);

    const rows = await sql(app(), "SELECT * FROM documents ORDER BY id");
    await page.getByRole("button", { name: "Edit Deed.final" }).click();
    const editing = page.getByRole("dialog", { name: "Edit Deed.final" });
    await editing.getByLabel("Title").fill("Changed but cancelled");
    await editing.getByRole("button", { name: "Cancel" }).click();
    await editing.waitFor({ state: "detached" });
    expect(blobs()).toEqual(before);
    expect(await sql(app(), "SELECT * FROM documents ORDER BY id")).toEqual(rows);
  });

  it("edits a row and deletes it with its blob after asking", async () => {
    await page.getByRole("button", { name: "Edit Deed.final" }).click();
    const editing = page.getByRole("dialog", { name: "Edit Deed.final" });
    await editing.getByLabel("Title").fill("Sale deed · Plot 12");
    await editing.getByRole("button", { name: "Save changes" }).click();
    await toast(page, "Document encrypted and saved");
    const [row] = await sql<{ blob_id: string }>(app(), "SELECT blob_id FROM documents WHERE title = 'Sale deed · Plot 12'");
    expect(row).toBeDefined();

    await page.getByRole("button", { name: "Delete Sale deed · Plot 12" }).click();
    const confirm = page.getByRole("dialog", { name: "Delete Sale deed · Plot 12?" });
    await confirm.getByText("The encrypted file is removed from this device.").waitFor();
    await confirm.getByRole("button", { name: "Delete" }).click();
    await toast(page, "Sale deed · Plot 12 deleted");
    expect(await sql(app(), "SELECT id FROM documents WHERE blob_id = ?", [row.blob_id])).toEqual([]);
    expect(existsSync(join(app().host.dataDir, "docs", `${row.blob_id}.bin`))).toBe(false);
  });
});

describe("emergency sheet", () => {
  const letter = "Dear Vikram and Meera,\nCall Adv. Iyer first. The will is with him.";
  let page: Page;

  async function openSheet() {
    const watched = await app().open("/vault?tab=emergency");
    await watched.page.getByLabel("If you're reading this").waitFor();
    return watched;
  }

  it("saves a topic on blur, never a blank one that was never written, and keeps it across a lock", async () => {
    const watched = await openSheet();
    page = watched.page;
    await page.getByLabel("People to call").click();
    await page.getByLabel("People to call").fill("   ");
    await page.getByLabel("If you're reading this").fill(letter);
    await page.getByLabel("Where things are").click();
    await page.getByText(/^Saved \d/).waitFor();
    await page.getByLabel("Where things are").fill("Locker 214, SBI Jayanagar branch.");
    await page.getByLabel("Access").click();
    await expect
      .poll(() => sql<{ title: string; body: string }>(app(), "SELECT title, body FROM notes WHERE kind = 'emergency' ORDER BY id"))
      .toEqual([
        { title: "If you're reading this", body: letter },
        { title: "Where things are", body: "Locker 214, SBI Jayanagar branch." },
      ]);

    await app().host.invoke("vault_lock");
    await app().host.invoke("vault_unlock", { password: DEVHOST_PASSWORD });
    const again = await openSheet();
    expect(await again.page.getByLabel("If you're reading this").inputValue()).toBe(letter);
    expect(await again.page.getByLabel("Where things are").inputValue()).toBe("Locker 214, SBI Jayanagar branch.");
    page = again.page;
    await page.waitForLoadState("networkidle");
    await screenshots(page, "family", "emergency");
    watched.expectNoProblems();
    again.expectNoProblems();
  });

  it("prints to A4, leaving out the blank topics", async () => {
    await page.getByRole("button", { name: "Print or save as PDF" }).click();
    const preview = page.getByRole("dialog", { name: "Emergency sheet, print preview" });
    await preview.getByText("Left out because they're blank: People to call, Access.").waitFor();
    expect(await page.evaluate(() => document.body.classList.contains("printing-report"))).toBe(true);
    await screenshots(page, "family", "emergency-print");
    const text = await printedText(page, "family-emergency-sheet.pdf");
    expect(text.pages).toBeGreaterThanOrEqual(2);
    expect(text.first).toContain("Call Adv. Iyer first.");
    expect(text.first).not.toContain("What we own, at a glance");
    expect(text.all).toContain("What we own, at a glance");
    expect(text.all).toContain("Locker 214");
    expect(text.all).not.toContain("People to call");
    expect(text.all).not.toContain("Print preview");
    expect(text.all).toContain("Rao Family");
    expect(text.all).toMatch(/Owns\s+Owes\s+Net/i);
    expect(text.all).toContain("Every account");
    expect(text.all).toContain("Papers in the vault");

    await page.keyboard.press("Escape");
    await preview.waitFor({ state: "detached" });
    expect(await page.evaluate(() => document.body.classList.contains("printing-report"))).toBe(false);
  });

  it("with every topic blank, the map starts on the first page; a family of one prints no Owns / Owes table", async () => {
    for (const topic of ["If you're reading this", "Where things are"]) {
      await page.getByLabel(topic).fill("");
      await page.getByLabel("Access").click();
    }
    await expect.poll(() => sql(app(), "SELECT body FROM notes WHERE kind = 'emergency' AND body != ''")).toEqual([]);
    // Leave one member: the others' holdings go with them, the family's own stay.
    await app().host.invoke("db_execute", { sql: "DELETE FROM members WHERE id != ?", params: [app().family!.members.asha.id] });
    const { page: fresh, expectNoProblems } = await openSheet();
    await fresh.getByRole("button", { name: "Print or save as PDF" }).click();
    await fresh.getByRole("dialog", { name: "Emergency sheet, print preview" }).waitFor();
    const text = await printedText(fresh, "family-emergency-sheet-blank.pdf");
    expect(text.first).toContain("What we own, at a glance");
    expect(text.all).not.toMatch(/Owns\s+Owes/i);
    expectNoProblems();
  });
});

/** Prints the page as Chromium does to A4 and reads the PDF back with poppler. */
async function printedText(page: Page, name: string) {
  const path = reportPath(name);
  await page.emulateMedia({ media: "print" });
  await page.pdf({ path, format: "A4", preferCSSPageSize: true, printBackground: true });
  await page.emulateMedia({ media: "screen" });
  const info = execFileSync("pdfinfo", [path], { encoding: "utf8" });
  expect(info).toMatch(/Page size:.*\(A4\)/);
  const pages = Number(/Pages:\s+(\d+)/.exec(info)![1]);
  return {
    pages,
    first: execFileSync("pdftotext", ["-f", "1", "-l", "1", "-layout", path, "-"], { encoding: "utf8" }),
    all: execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" }),
  };
}
