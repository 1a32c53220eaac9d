// The family dialogs in Chromium on the demo family, typed as people mistype:
// a date of birth in the future or on no day at all, Enter pressed twice on
// a new member, a document's expiry on no such day. Each is refused on screen
// with the ledger unchanged; mended, the sentence goes and the row is stored
// exactly once with what was typed.
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import type { Locator } from "playwright-core";
import { describe, expect, it } from "vitest";
import { hostRequest } from "../web/data/testing/devhost";
import { formatTypedDate } from "../web/format";
import { tinyPdf } from "../web/testing/textPdf";
import { DEMO_TODAY, sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";
import { scratchFolder } from "./support/scratch";

const app = useApp({ path: "/members" });

const membersNamed = (name: string) => sql<{ dob: string | null }>(app(), "SELECT dob FROM members WHERE name = ?", [name]);
// A submit the form refused moves focus to the field; a click lost under a moving footer leaves it on the button.
const focused = (field: Locator) => field.evaluate((element) => element === document.activeElement);
const memberCount = async () => (await sql<{ n: number }>(app(), "SELECT count(*) AS n FROM members"))[0].n;

async function addMemberDialog() {
  const watched = await app().open("/members");
  await watched.page.getByRole("heading", { name: "Family members", level: 1 }).waitFor();
  await watched.page.getByRole("button", { name: "Add member" }).click();
  return { ...watched, dialog: watched.page.getByRole("dialog", { name: "Add family member" }) };
}

describe("Add family member", () => {
  it.each([
    { typed: "01/01/2030", refusal: `On or before ${formatTypedDate(DEMO_TODAY, "dd/mm/yyyy")}` },
    { typed: "ab/cd/efgh", refusal: "Use DD/MM/YYYY" },
  ])("refuses the date of birth $typed with nothing stored, and stores the mended one once", async ({ typed, refusal }) => {
    const { page, dialog, expectNoProblems } = await addMemberDialog();
    const name = `Born ${typed}`;
    const before = await memberCount();
    await dialog.getByLabel("Full name").fill(name);
    const dob = dialog.getByLabel("Date of birth");
    await dob.fill(typed);
    await dialog.getByRole("button", { name: "Add member" }).click();
    await dialog.getByText(refusal, { exact: true }).waitFor();
    await expect.poll(() => focused(dob)).toBe(true);
    expect(await dob.inputValue()).toBe(typed);
    // Pressed again, it still refuses: the refused date is never swapped for none.
    await dialog.getByRole("button", { name: "Add member" }).click();
    await dialog.getByText(refusal, { exact: true }).waitFor();
    expect(await memberCount()).toBe(before);
    if (typed === "01/01/2030") await screenshots(page, "forms-family", "member-dob-refused");

    await dob.fill("14/03/1991");
    await expect.poll(() => dialog.getByText(refusal, { exact: true }).count()).toBe(0);
    await dialog.getByRole("button", { name: "Add member" }).click();
    await dialog.waitFor({ state: "detached" });
    await page.getByRole("button", { name: new RegExp(name) }).first().waitFor();
    expect(await membersNamed(name)).toEqual([{ dob: "1991-03-14" }]);
    expect(await memberCount()).toBe(before + 1);
    expectNoProblems();
  });

  it("stores one member for Enter pressed twice", async () => {
    const { page, dialog, expectNoProblems } = await addMemberDialog();
    await dialog.getByLabel("Full name").fill("Kavya Rao");
    // As fast as keys go: the second lands while the first is saving.
    await dialog.getByLabel("Full name").focus();
    await page.keyboard.press("Enter");
    await page.keyboard.press("Enter");
    await dialog.waitFor({ state: "detached" });
    await page.getByRole("button", { name: /Kavya Rao/ }).first().waitFor();
    expect(await membersNamed("Kavya Rao")).toEqual([{ dob: null }]);
    expectNoProblems();
  });
});

describe("the document dialog", () => {
  it("refuses the expiry 99/99/9999 on every Save, never storing no expiry, and stores the mended date once", async () => {
    const deed = join(await scratchFolder("forms-family"), "Insurance card.pdf");
    await writeFile(deed, tinyPdf(["Insurance card"]));
    await hostRequest(app().host.address, "POST", "/test/dialog-answers", { answers: [deed] });
    const { page, expectNoProblems } = await app().open("/vault");
    await page.getByRole("heading", { name: "Documents vault", level: 1 }).waitFor();
    await page.getByRole("button", { name: "Add document" }).first().click();
    const dialog = page.getByRole("dialog", { name: "Add document" });
    const rows = () => sql<{ expiry_date: string | null }>(app(), "SELECT expiry_date FROM documents WHERE title = 'Insurance card'");
    await expect.poll(() => dialog.getByLabel("Title").inputValue()).toBe("Insurance card");

    const expiry = dialog.getByLabel("Expiry date");
    await expiry.fill("99/99/9999");
    for (const press of ["first", "second"]) {
      await dialog.getByRole("button", { name: "Add document" }).click();
      await dialog.getByText("Use DD/MM/YYYY", { exact: true }).waitFor();
      await expect.poll(() => focused(expiry), { message: `focus after the ${press} Save` }).toBe(true);
      expect(await expiry.inputValue(), `after the ${press} Save`).toBe("99/99/9999");
      expect(await rows(), `after the ${press} Save`).toEqual([]);
    }
    await screenshots(page, "forms-family", "document-expiry-refused");

    await expiry.fill("30/06/2031");
    await expect.poll(() => dialog.getByText("Use DD/MM/YYYY", { exact: true }).count()).toBe(0);
    await dialog.getByRole("button", { name: "Add document" }).click();
    await page.getByText("Document encrypted and saved", { exact: true }).first().waitFor();
    await dialog.waitFor({ state: "detached" });
    expect(await rows()).toEqual([{ expiry_date: "2031-06-30" }]);
    expectNoProblems();
  });
});
