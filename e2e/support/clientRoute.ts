// Moving the page to another route the way its own links do, without loading
// the document again: the app's router follows the history entry.
import type { Page } from "playwright-core";

export async function goClientSide(page: Page, path: string): Promise<void> {
  await page.evaluate((to) => {
    history.pushState(null, "", to);
    dispatchEvent(new PopStateEvent("popstate"));
  }, path);
  await pageSettled(page);
}

/** The page's heading drawn, nothing still loading, and two frames painted. */
export async function pageSettled(page: Page): Promise<void> {
  await page.waitForFunction(() => document.querySelector("main h1") !== null && document.querySelector('main [role="status"]') === null, null, {
    timeout: 30_000,
  });
  await page.waitForLoadState("networkidle");
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}
