// Every browser test fails on a console error, a page error, a failed
// request or a content-security-policy violation. `watchPage` records them
// from the moment it is called; call it before the page's first `goto`, so
// that the policy listener is in place when the page's scripts run. A request
// aborted (by a navigation, a reload or a cancelled read) is not a failure.
//
//   const watched = await watchPage(await context.newPage());
//   await watched.page.goto(url);
//   ...
//   watched.expectNoProblems();
import { expect } from "vitest";
import type { Page } from "playwright-core";

export type WatchedPage = {
  page: Page;
  /** What went wrong so far, oldest first, each line starting with its kind. */
  problems: string[];
  /** Fails the test with the recorded problems, if any. */
  expectNoProblems(): void;
};

export async function watchPage(page: Page): Promise<WatchedPage> {
  const problems: string[] = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => {
    const reason = request.failure()?.errorText ?? "no reason";
    // A request cut short by a navigation, a reload or a cancelled read was given up, not failed.
    if (reason !== "net::ERR_ABORTED") problems.push(`request failed: ${request.url()} (${reason})`);
  });
  // Violations reach no playwright event of their own: the page reports them as console errors.
  await page.addInitScript(() => {
    document.addEventListener("securitypolicyviolation", (event) =>
      console.error(`CSP violation: ${event.violatedDirective} ${event.blockedURI}`),
    );
  });
  return {
    page,
    problems,
    expectNoProblems: () => expect(problems, "console errors, page errors, failed requests or policy violations").toEqual([]),
  };
}
