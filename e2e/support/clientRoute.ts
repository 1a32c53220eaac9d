// Moving the page to another route the way its own links do, without loading
// the document again: the app's router follows the history entry.
import type { Page } from "playwright-core";
import { WAIT_MS } from "./deadline";

/**
 * The router draws the new route in a transition, so for a moment after the
 * history entry the previous page is still drawn, settled: the heading that
 * was there before is waited away (unless the path stays the same) before
 * the new page counts as settled.
 */
export async function goClientSide(page: Page, path: string): Promise<void> {
  const moved = await page.evaluate((to) => {
    const before = document.querySelector("main h1");
    const heading = { element: before, text: before?.textContent ?? null };
    // A new query or the page's own address again draws the same page.
    const moving = new URL(to, location.href).pathname !== location.pathname;
    (window as unknown as { headingBeforeMove?: typeof heading }).headingBeforeMove = heading;
    history.pushState(null, "", to);
    dispatchEvent(new PopStateEvent("popstate"));
    return moving;
  }, path);
  if (moved) {
    await page.waitForFunction(
      () => {
        const before = (window as unknown as { headingBeforeMove: { element: Element | null; text: string | null } }).headingBeforeMove;
        const now = document.querySelector("main h1");
        return now !== before.element || now?.textContent !== before.text;
      },
      null,
      { timeout: WAIT_MS },
    );
  }
  await pageSettled(page);
}

/** The page's heading drawn, nothing still loading, and two frames painted. */
export async function pageSettled(page: Page): Promise<void> {
  await page.waitForFunction(() => document.querySelector("main h1") !== null && document.querySelector('main [role="status"]') === null, null, {
    timeout: WAIT_MS,
  });
  await page.waitForLoadState("networkidle");
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}
