// Every page of the app checked by axe-core against WCAG 2.0 and 2.1 A and
// AA, in both themes, at the usual window and the smallest: a serious or
// critical finding fails. The pages come from the app's own route table, so
// a page added there is checked too (its path needs examples below); the
// main dialogs are checked the same way. One host and one page per theme,
// moved from route to route inside the app and resized in place.
import { writeFile } from "node:fs/promises";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { PAGE_ROUTES } from "../web/shell/pageRoutes";
import { useApp } from "./support/app";
import { seriousViolations } from "./support/axe";
import { goClientSide, pageSettled } from "./support/clientRoute";
import { MAIN_DIALOGS } from "./support/mainDialogs";
import { reportPath } from "./support/paths";
import { ROUTE_EXAMPLES } from "./support/routeExamples";
import { SCREENSHOT_SIZE, SMALL_WINDOW } from "./support/screenshots";

const app = useApp({ path: "/" });

type Theme = "light" | "dark";

// The theme switched the way the app keeps it, on the one page the file opened.
async function pageInTheme(theme: Theme): Promise<Page> {
  const { page } = app().page;
  await page.evaluate((dark) => {
    localStorage.setItem("corvane.theme", dark ? "dark" : "light");
    document.documentElement.classList.toggle("dark", dark);
  }, theme === "dark");
  await pageSettled(page);
  return page;
}

/** Fails with every finding, and keeps them in the report folder for reading whole. */
async function expectNone(found: string[], name: string): Promise<void> {
  if (found.length > 0) await writeFile(reportPath(`accessibility-${name}.txt`), `${found.join("\n")}\n`);
  expect(found, `${found.length} findings, listed in accessibility-${name}.txt`).toEqual([]);
}

/** The findings at both window sizes, each line headed by where it was found. */
async function bothSizes(page: Page, where: string, within?: string): Promise<string[]> {
  const found: string[] = [];
  for (const size of [SCREENSHOT_SIZE, SMALL_WINDOW]) {
    await page.setViewportSize(size);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    found.push(...(await seriousViolations(page, within)).map((line) => `${where} at ${size.width}×${size.height}: ${line}`));
  }
  await page.setViewportSize(SCREENSHOT_SIZE);
  return found;
}

describe("axe-core finds nothing serious", () => {
  it.each<Theme>(["light", "dark"])(
    "on any route of the app in the %s theme",
    async (theme) => {
      const family = app().family!;
      const page = await pageInTheme(theme);
      const addresses = PAGE_ROUTES.flatMap((route) => {
        const examples = ROUTE_EXAMPLES[route.path](family);
        expect(examples.length, `examples of ${route.path}`).toBeGreaterThan(0);
        return examples;
      });
      const found: string[] = [];
      for (const address of addresses) {
        await goClientSide(page, address);
        found.push(...(await bothSizes(page, address)));
      }
      await expectNone(found, `routes-${theme}`);
    },
    900_000,
  );

  it.each<Theme>(["light", "dark"])(
    "in the main dialogs in the %s theme",
    async (theme) => {
      const family = app().family!;
      const page = await pageInTheme(theme);
      const found: string[] = [];
      for (const dialog of MAIN_DIALOGS) {
        await goClientSide(page, dialog.path(family));
        await dialog.opener(page).click();
        await page.getByRole("dialog").waitFor();
        found.push(...(await bothSizes(page, dialog.name, '[role="dialog"]')));
        await page.keyboard.press("Escape");
        await page.getByRole("dialog").waitFor({ state: "detached" });
      }
      await expectNone(found, `dialogs-${theme}`);
    },
    300_000,
  );
});
