// The page in Chromium against the development host: it loads under the
// content security policy without a single console error, and the bridge
// the host serves reaches the native commands.
import { afterAll, describe, expect, it } from "vitest";
import { launchChromium, type Browser } from "./support/chromium";
import { startDevhost, type RunningDevhost } from "./support/devhost";
import { reportPath } from "./support/paths";
import { watchPage, type WatchedPage } from "./support/problems";
import { startOnce } from "./support/startOnce";

let host: RunningDevhost;
let browser: Browser;

startOnce(async () => {
  host = await startDevhost();
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

async function openPage(url: string): Promise<WatchedPage> {
  const watched = await watchPage(await browser.context.newPage());
  await watched.page.goto(url);
  return watched;
}

describe("the page on the development host", () => {
  it("loads under the policy without console errors and shows the first run", async () => {
    const { page, expectNoProblems } = await openPage(host.url);
    await page.getByRole("heading", { name: "Set up your family ledger" }).waitFor();
    expect(await page.title()).toBe("Corvane");
    await page.evaluate(() => document.fonts.ready);
    await page.screenshot({ path: reportPath("devhost-page.png") });
    expectNoProblems();
    await page.close();
  });

  it("reaches the native side through the served bridge", async () => {
    const { page, expectNoProblems } = await openPage(host.url);
    await page.getByRole("heading", { name: "Set up your family ledger" }).waitFor();
    const answers = await page.evaluate(async () => {
      const bridge = window.__CORVANE__!;
      const rejected = await bridge.invoke("nope", {}).then(
        () => "resolved",
        (error: unknown) => error,
      );
      return { status: await bridge.invoke("vault_status", {}), rejected, dialog: await bridge.openDialog({}) };
    });
    expect(answers).toEqual({
      status: { exists: false, unlocked: false, data_dir: host.dataDir },
      rejected: "Command nope not found",
      dialog: null,
    });
    expectNoProblems();
    await page.close();
  });

  it("shows the outside-the-shell notice without the token", async () => {
    const { page, expectNoProblems } = await openPage(host.url.replace(/\?token=.*$/, ""));
    await page.getByText("Corvane runs as a desktop app").waitFor();
    expect(await page.evaluate(() => "__CORVANE__" in window)).toBe(false);
    expectNoProblems();
    await page.close();
  });
});
