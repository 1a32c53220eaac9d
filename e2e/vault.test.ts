// The vault screens in Chromium against the development host, on fresh data
// folders with the real SQLCipher ledger: first run, lock, unlock, recovery,
// starting over, and restoring from a file and from Google Drive.
import { mkdtemp, readdir, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, afterEach, describe, expect, it } from "vitest";
import { hostRequest } from "../web/data/testing/devhost";
import { formatDate } from "../web/format";
import { launchChromium, type Browser } from "./support/chromium";
import { startDevhost, type DevhostOptions, type RunningDevhost } from "./support/devhost";
import { startFakeGoogle, type FakeGoogle } from "../web/testing/fakeGoogle";
import { watchPage, type WatchedPage } from "./support/problems";
import { SCREENSHOT_SIZE, SMALL_WINDOW, screenshots } from "./support/screenshots";
import { startOnce } from "./support/startOnce";

let browser: Browser;
let scratch: string;
const running: { stop(): Promise<void> }[] = [];

startOnce(async () => {
  browser = await launchChromium();
  scratch = await mkdtemp(join(tmpdir(), "corvane-vault-e2e-"));
});

afterEach(async () => {
  for (const each of running.splice(0).reverse()) await each.stop();
});

afterAll(async () => {
  await browser?.close();
  await rm(scratch, { recursive: true, force: true });
});

async function host(options: DevhostOptions = {}): Promise<RunningDevhost> {
  const started = await startDevhost(options);
  running.push(started);
  return started;
}

/** A host whose ledger was made with `password`, then locked, as after a restart. */
async function lockedLedger(password: string, options: DevhostOptions = {}): Promise<RunningDevhost> {
  const started = await host(options);
  await started.invoke("vault_create", { password });
  await started.invoke("db_execute", {
    sql: "INSERT INTO settings(key, value) VALUES('family_name', ?)",
    params: [`Made with ${password}`],
  });
  await started.invoke("vault_lock");
  return started;
}

async function openPage(at: RunningDevhost): Promise<WatchedPage> {
  const watched = await watchPage(await browser.context.newPage());
  running.push({ stop: () => watched.page.close() });
  await watched.page.setViewportSize(SCREENSHOT_SIZE);
  await watched.page.goto(at.url);
  return watched;
}

/** The page in both themes, as vault-<name>-<theme>.png. */
const shoot = (page: Page, name: string) => screenshots(page, "vault", name);

const heading = (page: Page, name: string) => page.getByRole("heading", { name, exact: true }).waitFor();

async function rows(at: RunningDevhost, sql: string): Promise<unknown[]> {
  return (await at.invoke("db_query", { sql, params: [] })) as unknown[];
}

async function setting(at: RunningDevhost, key: string): Promise<unknown> {
  const found = (await at.invoke("db_query", { sql: "SELECT value FROM settings WHERE key = ?", params: [key] })) as { value: string }[];
  return found[0]?.value ?? null;
}

async function unlockWith(page: Page, password: string): Promise<void> {
  await page.getByLabel("Master password").fill(password);
  await page.getByRole("button", { name: "Unlock" }).click();
}

/** Signs in from the Drive step as the user's browser would, until the backups are listed. */
async function signInToDrive(page: Page, at: RunningDevhost, google: FakeGoogle): Promise<void> {
  await page.getByRole("button", { name: "Sign in with Google" }).click();
  await page.getByText("Finish signing in in your browser…").waitFor();
  let consentUrl: string | undefined;
  for (let i = 0; i < 100 && !consentUrl; i++) {
    const opened = (await hostRequest(at.address, "GET", "/test/opened")) as string[];
    consentUrl = opened.find((each) => each.startsWith(`${google.endpoints.google_auth}/o/oauth2/v2/auth?`));
    if (!consentUrl) await new Promise((done) => setTimeout(done, 100));
  }
  expect(consentUrl).toBeDefined();
  expect(await google.playBrowser(consentUrl!)).toContain("Corvane is connected to Google Drive");
}

/** Every file under the data folder's backups, as paths inside it. */
async function filesInBackups(at: RunningDevhost): Promise<string[]> {
  const entries = await readdir(join(at.dataDir, "backups"), { recursive: true, withFileTypes: true }).catch(() => []);
  return entries.filter((entry) => entry.isFile()).map((entry) => join(entry.parentPath, entry.name)).sort();
}

/**
 * A real archive of a ledger made with `password`, as Settings' "Save backup…" writes it; with a
 * holding, the dashboard shows its checklist.
 */
async function archiveOf(password: string, { withHolding = false } = {}): Promise<string> {
  const maker = await lockedLedger(password);
  await maker.invoke("vault_unlock", { password });
  if (withHolding) {
    await maker.invoke("db_execute", {
      sql: "INSERT INTO assets(member_id, type, name, currency, data, is_closed) VALUES (NULL, 'real_estate', 'Nashik plot', 'INR', ?, 0)",
      params: [JSON.stringify({ kind: "Plot", use: "vacant", ledger: 1 })],
    });
  }
  const path = join(scratch, `backup-${Date.now()}.zip`);
  await maker.invoke("backup_local", { dest: path });
  await maker.stop();
  running.splice(running.indexOf(maker), 1);
  return path;
}

describe("the vault screens", () => {
  it("first run to the app frame, then lock, a wrong password, and recovery with the printed key", async () => {
    const at = await host();
    const { page, expectNoProblems } = await openPage(at);
    await heading(page, "Set up your family ledger");
    await shoot(page, "create");

    await page.getByLabel("Master password").fill("seven77");
    await page.getByLabel("Repeat password").fill("seven77");
    await page.getByRole("button", { name: "Create encrypted ledger" }).click();
    await page.getByText("Use at least 8 characters").waitFor();
    expect(await at.invoke("vault_status")).toMatchObject({ exists: false });

    await page.getByLabel("Master password").fill("correct horse");
    await page.getByLabel("Repeat password").fill("correct horsf");
    await page.getByRole("button", { name: "Create encrypted ledger" }).click();
    await page.getByText("The two passwords don't match").waitFor();
    await page.getByLabel("Repeat password").fill("correct horse");
    await page.getByRole("button", { name: "Create encrypted ledger" }).click();

    await heading(page, "Save your recovery key");
    const recoveryKey = (await page.getByLabel("Recovery key", { exact: true }).textContent()) ?? "";
    expect(recoveryKey).toMatch(/^[0-9A-Z]{4}(-[0-9A-Z]{4}){7}$/);
    await shoot(page, "recovery-key");
    const next = page.getByRole("button", { name: "Continue" });
    expect(await next.isDisabled()).toBe(true);
    await page.getByLabel("I've saved my recovery key somewhere safe").check();
    await next.click();

    await heading(page, "Who's in the family?");
    expect(await page.getByText(recoveryKey).count()).toBe(0);
    await page.getByLabel("Your name").fill("Asha Rao");
    await page.getByRole("button", { name: "Add another person" }).click();
    await shoot(page, "family");
    await page.getByRole("button", { name: "Open my ledger" }).click();

    await page.getByRole("button", { name: "Lock now" }).waitFor();
    expect(await setting(at, "family_name")).toBe("Rao Family");
    expect(await setting(at, "autolock_minutes")).toBe("10");
    expect(await rows(at, "SELECT name, relation, color, sort FROM members")).toEqual([
      { name: "Asha Rao", relation: "Self", color: "#102A23", sort: 0 },
    ]);

    await page.getByRole("button", { name: "Lock now" }).click();
    await heading(page, "Welcome back");
    expect(await at.invoke("vault_status")).toMatchObject({ exists: true, unlocked: false });
    await shoot(page, "unlock");
    await screenshots(page, "vault", "unlock-small", { size: SMALL_WINDOW });
    await page.setViewportSize(SCREENSHOT_SIZE);
    await unlockWith(page, "not my password");
    await page.getByText("Wrong password").waitFor();

    await page.getByRole("button", { name: "Forgot it? Use your recovery key" }).click();
    await heading(page, "Reset with recovery key");
    await page.getByLabel("Recovery key").fill(recoveryKey.toLowerCase());
    await page.getByLabel("New password", { exact: true }).fill("a new sentence");
    await page.getByLabel("Repeat new password").fill("a new sentence");
    await shoot(page, "recover");
    await page.getByRole("button", { name: "Reset and unlock" }).click();
    await page.getByText("Password reset. Your ledger is unlocked.").waitFor();
    await page.getByRole("button", { name: "Lock now" }).click();
    await heading(page, "Welcome back");
    await unlockWith(page, "a new sentence");
    await page.getByRole("button", { name: "Lock now" }).waitFor();
    expectNoProblems();
  });

  it("starts over, shows where the old ledger went, and restores a backup file into the new start", async () => {
    const archive = await archiveOf("backup password", { withHolding: true });
    const at = await lockedLedger("forgotten password");
    const { page, expectNoProblems } = await openPage(at);
    await heading(page, "Welcome back");
    await page.getByRole("button", { name: "No password or key? Start a new ledger" }).click();
    await heading(page, "Start a new ledger");
    const setAside = page.getByRole("button", { name: "Set it aside and start new" });
    await page.getByLabel("Type START OVER to confirm").fill("start");
    expect(await setAside.isDisabled()).toBe(true);
    await page.getByLabel("Type START OVER to confirm").fill("  start over ");
    await shoot(page, "start-over");
    await setAside.click();

    await heading(page, "Set up your family ledger");
    const folder = (await page.locator("p", { hasText: "Your old ledger is kept, still locked, in" }).locator("span").textContent()) ?? "";
    expect(folder.startsWith(join(at.dataDir, "backups", "locked-ledger-"))).toBe(true);
    expect(await at.invoke("vault_status")).toMatchObject({ exists: false });
    await shoot(page, "create-after-start-over");

    // Nothing was here to replace: no sentence says otherwise, and no folder is made for it.
    await hostRequest(at.address, "POST", "/test/dialog-answers", { answers: [archive] });
    await page.getByRole("button", { name: "Restore from a backup file" }).click();
    await heading(page, "Welcome back");
    await page.getByText("Backup restored. Unlock it with the password it was made with.").waitFor();
    expect(await page.getByText(/replaced/).count()).toBe(0);
    expect(await page.getByText(folder, { exact: true }).count()).toBe(0);
    expect(await readdir(join(at.dataDir, "backups"))).toEqual([basename(folder)]);
    await shoot(page, "unlock-after-restore-into-empty");

    // The ledger knows the backup it came from.
    const before = Date.now();
    await unlockWith(page, "backup password");
    await page.getByRole("button", { name: "Lock now" }).waitFor();
    expect(await setting(at, "family_name")).toBe("Made with backup password");
    const made = String(await setting(at, "last_backup_at"));
    expect(before - Date.parse(made)).toBeLessThan(5 * 60_000);
    await page.getByRole("complementary").getByText(`Backup · ${formatDate(made)}`).waitFor();
    // The checklist lists what is still to do first: a backup is not among it.
    await page.getByText("Ledger completeness").waitFor();
    await page.getByText("Store key documents in the vault").waitFor();
    expect(await page.getByText("Back up your ledger").count()).toBe(0);
    expectNoProblems();
  });

  it("restores from a file over a locked ledger, keeping the one it replaced; a cancelled pick does nothing", async () => {
    const archive = await archiveOf("backup password");
    const at = await lockedLedger("current password");
    const { page, expectNoProblems } = await openPage(at);
    await heading(page, "Welcome back");
    await page.getByRole("button", { name: "From a backup file" }).click();
    await heading(page, "Restore from a backup");
    await shoot(page, "restore");
    await page.getByRole("button", { name: "Choose backup file" }).click();
    await page.getByRole("button", { name: "Choose backup file" }).and(page.locator(":enabled")).waitFor();
    await heading(page, "Restore from a backup");

    await hostRequest(at.address, "POST", "/test/dialog-answers", { answers: [archive] });
    await page.getByRole("button", { name: "Choose backup file" }).click();
    await heading(page, "Welcome back");
    const note = page.locator("p", { hasText: "The ledger it replaced is kept, still locked, in" });
    expect((await note.locator("span").textContent())?.startsWith(join(at.dataDir, "backups"))).toBe(true);
    await shoot(page, "unlock-after-restore");
    await unlockWith(page, "backup password");
    await page.getByRole("button", { name: "Lock now" }).waitFor();
    expect(await setting(at, "family_name")).toBe("Made with backup password");
    expectNoProblems();
  });

  it("restores from Google Drive: sign in, list, restore, and the computer stays connected", async () => {
    const google: FakeGoogle = await startFakeGoogle();
    running.push({ stop: google.stop });
    const archive = await archiveOf("drive password");
    google.addFile({ name: "corvane-backup-old.zip", createdTime: "2026-01-04T08:15:00Z", appProperties: { computer: "asha-desktop" }, bytes: Buffer.from("not used") });
    const newest = google.addFile({
      name: "corvane-backup-new.zip",
      createdTime: "2026-03-09T19:40:00Z",
      appProperties: { computer: "asha-laptop" },
      bytes: await readFile(archive),
    });
    const at = await lockedLedger("current password", { endpoints: google.endpoints });
    const { page, expectNoProblems } = await openPage(at);
    await heading(page, "Welcome back");
    await page.getByRole("button", { name: "Restore from Google Drive" }).click();
    await heading(page, "Restore from Google Drive");
    await shoot(page, "drive");

    await signInToDrive(page, at, google);

    const table = page.getByRole("table");
    await table.waitFor();
    const lines = await table.locator("tbody tr").allInnerTexts();
    expect(lines).toHaveLength(2);
    expect(lines[0]).toContain("newest");
    expect(lines[0]).toContain("asha-laptop");
    expect(lines[1]).toContain("0.0 MB");
    await shoot(page, "drive-list");

    await table.locator("tbody tr").first().getByRole("button", { name: "Restore" }).click();
    await page.getByRole("dialog", { name: "Restore this backup?" }).getByRole("button", { name: "Restore" }).click();
    await heading(page, "Welcome back");
    await page.getByText("Backup restored. Unlock it with the password it was made with.").waitFor();
    expect(await page.locator("p", { hasText: "The ledger it replaced is kept, still locked, in" }).count()).toBe(1);
    await unlockWith(page, "drive password");
    await page.getByRole("button", { name: "Lock now" }).waitFor();
    expect(await setting(at, "family_name")).toBe("Made with drive password");
    await page.getByText(/^Backup · Drive · /).waitFor();
    expect(google.requests()).toContain(`GET /drive/v3/files/${newest}`);
    expectNoProblems();
  });

  it("Back during a Drive restore stops the download: the ledger here stays, nothing is set aside", async () => {
    const google: FakeGoogle = await startFakeGoogle();
    running.push({ stop: google.stop });
    const archive = await archiveOf("drive password");
    google.addFile({ name: "corvane-backup-new.zip", createdTime: "2026-03-09T19:40:00Z", appProperties: { computer: "asha-laptop" }, bytes: await readFile(archive) });
    const at = await lockedLedger("current password", { endpoints: google.endpoints });
    const before = await filesInBackups(at);
    const { page, expectNoProblems } = await openPage(at);
    await heading(page, "Welcome back");
    await page.getByRole("button", { name: "Restore from Google Drive" }).click();
    await heading(page, "Restore from Google Drive");
    await signInToDrive(page, at, google);

    google.holdDownloads();
    await page.getByRole("table").locator("tbody tr").first().getByRole("button", { name: "Restore" }).click();
    const asked = page.getByRole("dialog", { name: "Restore this backup?" });
    await asked.getByText("The ledger on this computer is moved aside (not deleted).", { exact: false }).waitFor();
    await asked.getByRole("button", { name: "Restore" }).click();
    await page.getByRole("status").filter({ hasText: "Downloading the backup from Google Drive…" }).waitFor();
    await expect.poll(() => google.heldDownloads()).toBe(1);

    await page.getByRole("button", { name: "Back", exact: true }).click();
    await heading(page, "Welcome back");
    // The host let go of the download rather than wait for it.
    await expect.poll(() => google.heldDownloads()).toBe(0);
    google.releaseDownloads();
    expect(await page.getByText("Backup restored", { exact: false }).count()).toBe(0);
    expect(await filesInBackups(at)).toEqual(before);

    await unlockWith(page, "current password");
    await page.getByRole("button", { name: "Lock now" }).waitFor();
    expect(await setting(at, "family_name")).toBe("Made with current password");
    // The first page after an unlock has focus on its heading.
    await expect.poll(() => page.evaluate(() => document.activeElement?.tagName)).toBe("H1");
    expectNoProblems();
  });
});
