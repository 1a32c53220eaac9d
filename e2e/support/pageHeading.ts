// The one wait after every navigation of a browser test: the new page's own
// heading (its h1). Until it shows, the text on screen may still be the
// previous page's, and a wait for any other text could be met by that.
import type { Page } from "playwright-core";

/** Waits until the page's h1 reads `name` (as Playwright matches a role's name). */
export async function pageHeading(page: Page, name: string | RegExp): Promise<void> {
  await page.getByRole("heading", { name, level: 1 }).waitFor();
}
