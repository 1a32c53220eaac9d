// Every Edit, Details and Correct dialog the demo family has, saved without
// a change: the ledger's records are the same byte for byte afterwards. One
// page goes through them all, each page of the app in turn.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import { assetPagePath } from "../web/finance";
import { type App, sql, useApp } from "./support/app";
import { goClientSide, pageSettled } from "./support/clientRoute";

const app = useApp();

// What a dialog may write. The jobs' own tables (prices, history, snapshots) move with the clock and the market, not the dialogs.
const RECORD_TABLES = ["members", "assets", "income", "transactions", "property_entries", "property_values", "instruments", "sips", "documents", "notes", "folios"];

async function ledgerRecords(running: App): Promise<Record<string, unknown[]>> {
  const tables: Record<string, unknown[]> = {};
  for (const table of RECORD_TABLES) tables[table] = await sql(running, `SELECT * FROM ${table} ORDER BY rowid`);
  return tables;
}

function pagesOf(running: App): string[] {
  const family = running.family!;
  return [
    "/members",
    "/cashflow",
    "/tax",
    "/settings",
    ...Object.values(family.assets).map((asset) => assetPagePath({ asset: { id: asset.id, type: asset.type } })),
    ...Object.values(family.instruments).map((holding) => `/investments/${holding.id}-${holding.memberId}`),
  ];
}

const openers = (page: Page) => page.locator("main").getByRole("button", { name: /^(Edit|Details|Correct)\b/ });

// Folded lists (a property's years of costs) hide their rows' Edit and Correct buttons until opened.
async function unfoldAll(page: Page): Promise<void> {
  const folded = page.locator('main button[aria-expanded="false"]');
  for (let left = await folded.count(); left > 0; left -= 1) {
    await folded.first().click();
    if ((await folded.count()) >= left) break;
  }
}

it("saving every dialog unchanged leaves every record as it was", { timeout: 1_500_000 }, async () => {
  const running = app();
  const { page, expectNoProblems } = running.page;
  await pageSettled(page);
  const before = await ledgerRecords(running);
  const saved: string[] = [];

  for (const path of pagesOf(running)) {
    await goClientSide(page, path);
    await unfoldAll(page);
    const count = await openers(page).count();
    for (let i = 0; i < count; i += 1) {
      const opener = openers(page).nth(i);
      const name = `${path} · ${(await opener.getAttribute("aria-label")) ?? (await opener.innerText())}`;
      await opener.click();
      const dialog = page.getByRole("dialog");
      await dialog.waitFor();
      const submit = dialog.locator('button[type="submit"]');
      if ((await submit.count()) === 0 || (await submit.isDisabled())) {
        await page.keyboard.press("Escape");
      } else {
        await submit.click();
        saved.push(name);
      }
      await dialog.waitFor({ state: "detached" }).catch(async () => {
        throw new Error(`${name} did not close: ${await dialog.innerText()}`);
      });
      expect(await ledgerRecords(running), name).toEqual(before);
    }
  }
  // The sweep reached the dialogs it is about.
  expect(saved.length).toBeGreaterThan(20);
  expectNoProblems();
});
