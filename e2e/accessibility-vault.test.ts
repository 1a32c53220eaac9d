// The vault screens checked by axe-core (WCAG 2.0 and 2.1, A and AA) in both
// themes at both window sizes, walked as a newcomer and then as a returning
// user: a serious or critical finding fails.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { DEVHOST_PASSWORD, useApp } from "./support/app";
import { seriousViolations } from "./support/axe";
import { SCREENSHOT_SIZE, SMALL_WINDOW } from "./support/screenshots";

const app = useApp({ createVault: false });

/** The findings on the step shown, in both themes at both sizes, each line headed by where. */
async function everyLook(page: Page, step: string): Promise<string[]> {
  await page.getByRole("heading", { name: step, level: 1 }).waitFor();
  const found: string[] = [];
  for (const dark of [false, true]) {
    await page.evaluate((on) => document.documentElement.classList.toggle("dark", on), dark);
    for (const size of [SCREENSHOT_SIZE, SMALL_WINDOW]) {
      await page.setViewportSize(size);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const where = `${step}, ${dark ? "dark" : "light"}, ${size.width}×${size.height}`;
      found.push(...(await seriousViolations(page)).map((line) => `${where}: ${line}`));
    }
  }
  await page.evaluate(() => document.documentElement.classList.remove("dark"));
  await page.setViewportSize(SCREENSHOT_SIZE);
  return found;
}

describe("axe-core finds nothing serious on the vault screens", () => {
  it("from the first run to the family step, then locked: unlock, recover, start over, restore", async () => {
    const { page, expectNoProblems } = app().page;
    const press = (name: string) => page.getByRole("button", { name }).click();
    const found: string[] = [];

    found.push(...(await everyLook(page, "Set up your family ledger")));
    await page.getByLabel("Master password").fill(DEVHOST_PASSWORD);
    await page.getByLabel("Repeat password").fill(DEVHOST_PASSWORD);
    await press("Create encrypted ledger");
    found.push(...(await everyLook(page, "Save your recovery key")));
    await page.getByLabel("I've saved my recovery key somewhere safe").check();
    await press("Continue");
    found.push(...(await everyLook(page, "Who's in the family?")));

    await app().host.invoke("vault_lock");
    await page.reload();
    found.push(...(await everyLook(page, "Welcome back")));
    await press("Forgot it? Use your recovery key");
    found.push(...(await everyLook(page, "Reset with recovery key")));
    await press("No recovery key? Start a new ledger");
    found.push(...(await everyLook(page, "Start a new ledger")));
    await press("Back");
    await press("From a backup file");
    found.push(...(await everyLook(page, "Restore from a backup")));
    await press("Back to unlock");
    await press("Restore from Google Drive");
    found.push(...(await everyLook(page, "Restore from Google Drive")));

    expect(found).toEqual([]);
    expectNoProblems();
  }, 300_000);
});
