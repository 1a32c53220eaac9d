// The dashboard drawn at unlock from the view its last computation stored in
// the ledger, in Chromium on the demo family, with the page's clock at the
// ledger's own (a page whose day is not the ledger's never finds a current
// view): drawn before the ledger's read, with every figure as computed.
import { describe, expect, it } from "vitest";
import { lastPanelDrawn } from "../bench/syntheticApp";
import { DEVHOST_PASSWORD } from "../web/data/testing/devhost";
import { type App, sql, useApp } from "./support/app";

const storedRevision = async (app: App) =>
  (await sql<{ revision: number | null }>(app, "SELECT c.revision FROM ledger_revision r LEFT JOIN dashboard_cache c ON c.id = 1 AND c.revision = r.revision"))[0].revision;

/** The stored view is current, and the ledger did not change for a second and a half. */
async function settled(app: App): Promise<boolean> {
  const before = await storedRevision(app);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  return before !== null && (await storedRevision(app)) === before;
}

// Presses Unlock and, at the first frame that shows every panel, answers
// the main area's text and whether the ledger's transactions had been asked
// for by then (the host's bridge posts every command, watched from the
// click on; the bridge itself is frozen).
const unlockAndWatch = `new Promise((resolve, reject) => {
  const lastPanelDrawn = ${lastPanelDrawn.toString()};
  let transactionsAsked = false;
  const post = window.fetch.bind(window);
  window.fetch = (input, init) => {
    if (String(init && init.body).includes("FROM transactions")) transactionsAsked = true;
    return post(input, init);
  };
  const started = performance.now();
  const watch = () => {
    if (lastPanelDrawn()) return resolve({ text: document.querySelector("main").innerText, transactionsAsked });
    if (performance.now() - started > 30000) return reject(new Error("not drawn: " + document.body.innerText));
    requestAnimationFrame(watch);
  };
  [...document.querySelectorAll("button")].find((button) => button.textContent.trim() === "Unlock").click();
  requestAnimationFrame(watch);
})`;

describe("the stored dashboard", () => {
  const app = useApp({ path: "/", realClock: true });

  it("is drawn at unlock before the ledger is read, exactly as it was computed", async () => {
    const { page, expectNoProblems } = app().page;
    await page.waitForFunction(lastPanelDrawn, undefined, { polling: "raf", timeout: 30_000 });
    // The price and history runs at start write, and the page computes again after each: until they are done.
    await expect.poll(() => settled(app()), { timeout: 60_000, interval: 0 }).toBe(true);
    const computed = await page.locator("main").innerText();

    await page.getByRole("button", { name: "Lock now" }).click();
    await page.getByLabel("Master password").fill(DEVHOST_PASSWORD);
    const atUnlock = (await page.evaluate(unlockAndWatch)) as { text: string; transactionsAsked: boolean };
    expect(atUnlock.transactionsAsked).toBe(false);
    expect(atUnlock.text).toBe(computed);
    expectNoProblems();
  });
});
