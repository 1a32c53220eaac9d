// What happens to an open app while it is left alone or its outside world
// changes: Google taking its access away, the local date turning at
// midnight, and an idle lock with a new document's dialog open. The page's
// clock is Playwright's, moved by the test; the host keeps the real time.
import { readdirSync } from "node:fs";
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { hostRequest } from "../web/data/testing/devhost";
import { todayLong } from "../web/format";
import { tinyPdf } from "../web/testing/textPdf";
import { DEMO_TODAY, DEVHOST_PASSWORD, useApp } from "./support/app";
import { launchChromium, type Browser } from "./support/chromium";
import { pageHeading } from "./support/pageHeading";
import { watchPage, type WatchedPage } from "./support/problems";
import { SCREENSHOT_SIZE } from "./support/screenshots";
import { scratchFolder } from "./support/scratch";

const app = useApp({ path: "/settings" });

const ownBrowsers: Browser[] = [];
afterEach(async () => {
  for (const browser of ownBrowsers.splice(0)) await browser.close();
});

/**
 * A tab whose clock the test moves, started at `time` (the machine's local
 * time). A clock is the whole browser's, so the tab is in a browser of its
 * own: the app's other tabs keep theirs (a jump of hours there would be
 * hours idle, and lock).
 */
async function tabOnClock(path: string, time: Date): Promise<WatchedPage> {
  const browser = await launchChromium();
  ownBrowsers.push(browser);
  const watched = await watchPage(await browser.context.newPage());
  await watched.page.setViewportSize(SCREENSHOT_SIZE);
  await watched.page.clock.install({ time });
  const address = new URL(path, app().host.address.base);
  address.searchParams.set("token", app().host.token);
  await watched.page.goto(address.toString());
  return watched;
}

const sidebarBackupLine = (page: Page) => page.locator("p").filter({ hasText: /^Backup · / });

/** The demo's last day at `hours:minutes:seconds` on this machine's clock. */
function demoDayAt(hours: number, minutes: number, seconds: number): Date {
  const [year, month, day] = DEMO_TODAY.split("-").map(Number);
  return new Date(year, month - 1, day, hours, minutes, seconds);
}

describe("an open app", () => {
  it("tells a removed Google grant on the card and in the sidebar until the user disconnects", async () => {
    const { page, expectNoProblems } = app().page;
    const { google, host } = app();
    const card = page.locator("section", { has: page.getByRole("heading", { name: "Google Drive backup" }) });
    await card.getByText("Not connected").waitFor();
    await page.getByRole("button", { name: "▸ Advanced: use your own Google client" }).click();
    await page.getByLabel("OAuth client ID").fill("123456789012-demo.apps.googleusercontent.com");
    await page.getByRole("button", { name: "Connect Google Drive" }).click();
    const signInAddress = async () => (await host.opened()).find((url) => url.startsWith(google.endpoints.google_auth));
    await expect.poll(signInAddress).toBeTruthy();
    expect(await google.playBrowser((await signInAddress())!)).toContain("Corvane is connected to Google Drive");
    await card.getByText(google.account).waitFor();

    google.removeGrant();
    await page.getByRole("button", { name: "Back up now" }).click();
    const removed = "Google access was removed. Connect Google Drive again.";
    await card.getByText("Not connected").waitFor();
    const told = card.getByText(removed, { exact: true });
    await told.waitFor();
    expect(await told.evaluate((node) => node.className)).toContain("text-warning");
    const line = sidebarBackupLine(page);
    await expect.poll(() => line.textContent()).toBe("Backup · ⚠ Drive access removed · reconnect");
    expect(await line.evaluate((node) => node.className)).toContain("font-medium");

    // Still told on a page opened afresh.
    const again = await app().open("/settings");
    const cardAgain = again.page.locator("section", { has: again.page.getByRole("heading", { name: "Google Drive backup" }) });
    await cardAgain.getByText(removed, { exact: true }).waitFor();
    await again.page.close();

    await card.getByRole("button", { name: "Disconnect" }).click();
    await page.getByText("Google Drive disconnected").waitFor();
    await expect.poll(() => card.getByText(removed, { exact: true }).count()).toBe(0);
    await expect.poll(() => line.textContent()).not.toContain("Drive access removed");
    expectNoProblems();
  });

  it("turns the dashboard's date at local midnight without a reload", async () => {
    const { page, expectNoProblems } = await tabOnClock("/", demoDayAt(23, 59, 30));
    await pageHeading(page, /.+/);
    const day = (iso: string) => page.getByText(`${todayLong(new Date(`${iso}T12:00:00`))} · whole family`, { exact: true });
    await day(DEMO_TODAY).waitFor();
    // The figures of "today" are read again once the date has turned.
    await page.clock.runFor("00:25");
    await page.waitForLoadState("networkidle");
    const reads: string[] = [];
    page.on("request", (request) => {
      if (new URL(request.url()).pathname === "/ipc") reads.push(request.postData() ?? "");
    });
    await page.clock.runFor("00:10");
    const [year, month, date] = DEMO_TODAY.split("-").map(Number);
    const next = new Date(year, month - 1, date + 1, 12);
    const nextIso = `${next.getFullYear()}-${String(next.getMonth() + 1).padStart(2, "0")}-${String(next.getDate()).padStart(2, "0")}`;
    await day(nextIso).waitFor();
    expect(await day(DEMO_TODAY).count()).toBe(0);
    await expect.poll(() => reads.filter((read) => read.includes("db_query")).length).toBeGreaterThan(0);
    await page.close();
    expectNoProblems();
  });

  it("removes a new document's file when an idle lock closes its dialog", async () => {
    const files = await scratchFolder("clock");
    const deed = join(files, "Deed.pdf");
    await writeFile(deed, tinyPdf(["Sale deed"]));
    const blobs = () => readdirSync(join(app().host.dataDir, "docs")).sort();
    const before = blobs();
    const { page, expectNoProblems } = await tabOnClock("/vault", demoDayAt(18, 0, 0));
    await pageHeading(page, "Documents vault");
    await hostRequest(app().host.address, "POST", "/test/dialog-answers", { answers: [deed] });
    await page.getByRole("button", { name: "Add document" }).first().click();
    await page.getByRole("dialog", { name: "Add document" }).getByLabel("Title").waitFor();
    expect(blobs()).toHaveLength(before.length + 1);

    // Ten minutes idle (the demo's setting), then the next check locks.
    await page.clock.runFor("10:30");
    await page.getByRole("heading", { name: "Welcome back" }).waitFor();
    await expect.poll(() => blobs()).toEqual(before);

    await page.getByLabel("Master password").fill(DEVHOST_PASSWORD);
    await page.getByRole("button", { name: "Unlock" }).click();
    await pageHeading(page, "Documents vault");
    expect(blobs()).toEqual(before);
    await page.close();
    expectNoProblems();
  });
});
