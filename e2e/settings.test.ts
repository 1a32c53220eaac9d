// The settings page in Chromium on the demo family: every card's main path
// and its failure, checked on screen and in the ledger. The tests share one
// ledger and run in order; the last one puts it away.
import { execFile } from "node:child_process";
import { join } from "node:path";
import { promisify } from "node:util";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { DEMO_TODAY, DEVHOST_PASSWORD, sql, useApp } from "./support/app";
import { screenshots, SMALL_WINDOW } from "./support/screenshots";
import { scratchFolder } from "./support/scratch";

const app = useApp({ path: "/settings" });
let password = DEVHOST_PASSWORD;

const setting = async (key: string) =>
  (await sql<{ value: string | null }>(app(), "SELECT value FROM settings WHERE key = ?", [key]))[0]?.value;
const changeCount = async () => (await sql<{ seq: number }>(app(), "SELECT seq FROM backup_state"))[0].seq;

async function leaveField(page: Page, label: string, text: string): Promise<void> {
  const field = page.getByLabel(label, { exact: true });
  await field.fill(text);
  await field.blur();
}

describe("the settings page", () => {
  it("shows every card on the family's ledger, in both themes", async () => {
    const { page, expectNoProblems } = app().page;
    for (const title of ["General", "Prices & rates", "Wealth growth report", "Google Drive backup", "Backup file", "Security", "Start a new ledger"]) {
      await page.getByRole("heading", { name: title }).waitFor();
    }
    await expect.poll(() => page.getByLabel("Family name").inputValue()).toBe(app().family!.familyName);
    await page.getByText(`Data folder: ${app().host.dataDir}`).waitFor();
    await page.getByText("Live: $").waitFor();
    expect(await page.getByLabel("PPF rate % p.a.").getAttribute("placeholder")).toBe("7.10");
    await page.waitForLoadState("networkidle");
    await screenshots(page, "settings", "page");
    await screenshots(page, "settings", "page-small", { size: SMALL_WINDOW });
    expectNoProblems();
  });

  it("writes a text setting when it is left changed, nothing when unchanged, and clears it when emptied", async () => {
    const { page, expectNoProblems } = app().page;
    await leaveField(page, "Family name", "The Raos of Whitefield");
    await expect.poll(() => setting("family_name")).toBe("The Raos of Whitefield");

    const before = await changeCount();
    await leaveField(page, "Family name", "The Raos of Whitefield");
    await leaveField(page, "Refresh every (minutes)", "");
    expect(await changeCount()).toBe(before);

    await leaveField(page, "Gold premium over international %", "8");
    await expect.poll(() => setting("gold_premium_pct")).toBe("8");
    await leaveField(page, "Gold premium over international %", "");
    await expect.poll(() => setting("gold_premium_pct")).toBeNull();
    expect(await page.getByLabel("Gold premium over international %").inputValue()).toBe("");
    expectNoProblems();
  });

  it("saves the auto-lock and the date format as soon as they are chosen", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByLabel("Auto-lock when idle").selectOption({ label: "Never" });
    await page.getByText("Takes effect after the next unlock").waitFor();
    await expect.poll(() => setting("autolock_minutes")).toBe("0");

    await page.getByLabel("Date format").selectOption({ label: "YYYY-MM-DD" });
    await page.getByText("Date format saved").waitFor();
    await page.getByText(`For typing dates, e.g. ${DEMO_TODAY}`).waitFor();
    await expect.poll(() => setting("date_format")).toBe("yyyy-mm-dd");
    expectNoProblems();
  });

  it("leaves asset classes out of wealth growth in the order switched off, and stores NULL once all count again", async () => {
    const { page, expectNoProblems } = app().page;
    const realEstate = page.getByRole("switch", { name: "Count Real estate in wealth growth" });
    const cash = page.getByRole("switch", { name: "Count Cash & savings in wealth growth" });
    await realEstate.click();
    await expect.poll(() => setting("growth_exclude")).toBe("real_estate");
    await cash.click();
    await expect.poll(() => setting("growth_exclude")).toBe("real_estate,cash");
    expect(await realEstate.getAttribute("aria-checked")).toBe("false");
    await realEstate.click();
    await expect.poll(() => setting("growth_exclude")).toBe("cash");
    await cash.click();
    await expect.poll(() => setting("growth_exclude")).toBeNull();
    expectNoProblems();
  });

  it("hides and shows the market strip, and refreshes prices from the market", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByRole("button", { name: "Hide", exact: true }).click();
    await expect.poll(() => setting("market_strip_hidden")).toBe("1");
    await page.getByRole("button", { name: "Show", exact: true }).click();
    await expect.poll(() => setting("market_strip_hidden")).toBeNull();

    await page.getByRole("button", { name: "Refresh prices" }).click();
    await page.getByText("Prices updated").waitFor();
    expect(JSON.parse((await setting("prices_refresh_failed"))!)).toEqual({ holdings: 0, sources: 0 });
    expectNoProblems();
  });

  it("changes the master password, refusing a mismatched repeat and a wrong current password", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByRole("button", { name: "Change master password" }).click();
    const dialog = page.getByRole("dialog", { name: "Change master password" });
    await dialog.getByLabel("Current password").fill(password);
    await dialog.getByLabel("New password", { exact: true }).fill("a longer new family password");
    await dialog.getByLabel("Repeat new password").fill("a longer new family passwort");
    await dialog.getByRole("button", { name: "Change" }).click();
    await dialog.getByText("New passwords don't match").waitFor();

    await dialog.getByLabel("Current password").fill("not the password");
    await dialog.getByLabel("Repeat new password").fill("a longer new family password");
    await dialog.getByRole("button", { name: "Change" }).click();
    await dialog.getByText("Current password is wrong").waitFor();
    await screenshots(page, "settings", "password-dialog");

    await dialog.getByLabel("Current password").fill(password);
    await dialog.getByRole("button", { name: "Change" }).click();
    await page.getByText("Password changed. Your recovery key still works.").waitFor();
    await dialog.waitFor({ state: "detached" });
    password = "a longer new family password";
    // The old password no longer opens the vault; the new one does.
    const attempt = { oldPassword: DEVHOST_PASSWORD, newPassword: "yet another family password" };
    await expect(app().host.invoke("vault_change_password", attempt)).rejects.toBe(
      "Current password is wrong",
    );
    expectNoProblems();
  });

  it("saves a backup through the save dialog that is a real archive, and restores it", async () => {
    const { page, expectNoProblems } = app().page;
    const folder = await scratchFolder("settings-backup");
    const archive = join(folder, `corvane-backup-${DEMO_TODAY}.zip`);
    await app().host.queueDialogAnswers([archive]);
    await page.getByRole("button", { name: "Save backup…" }).click();
    await page.getByText(/^Backup saved \(\d+\.\d MB\)$/).waitFor();
    await promisify(execFile)("unzip", ["-tq", archive]);

    // A change made after the backup, which the restore takes back.
    const backedUpName = await setting("family_name");
    await leaveField(page, "Family name", "Changed after the backup");
    await expect.poll(() => setting("family_name")).toBe("Changed after the backup");

    await app().host.queueDialogAnswers([archive]);
    await page.getByRole("button", { name: "Restore…" }).click();
    const confirm = page.getByRole("dialog", { name: "Restore from this file?" });
    await confirm.getByRole("button", { name: "Restore", exact: true }).click();
    await page.getByText("Restored. Unlock to continue.").waitFor();
    await page.getByText("Welcome back").waitFor();
    expect(await app().host.invoke("vault_status")).toMatchObject({ unlocked: false });

    await page.getByLabel("Master password").fill(password);
    await page.getByRole("button", { name: "Unlock" }).click();
    await page.getByRole("heading", { name: "Settings" }).waitFor();
    await expect.poll(() => setting("family_name")).toBe(backedUpName);
    expectNoProblems();
  });

  it("connects Google Drive with the user's own client, backs up, lists, restores and disconnects", async () => {
    const { page, expectNoProblems } = app().page;
    const { google, host } = app();
    const card = page.locator("section", { has: page.getByRole("heading", { name: "Google Drive backup" }) });
    await card.getByText("Not connected").waitFor();

    // The client fields count only while open.
    await page.getByRole("button", { name: "▸ Advanced: use your own Google client" }).click();
    await page.getByLabel("OAuth client ID").fill("  123456789012-demo.apps.googleusercontent.com ");
    await page.getByLabel("Client secret").fill("demo-secret");
    await page.getByRole("button", { name: "Connect Google Drive" }).click();
    await page.getByText("Finish signing in in your browser…").waitFor();
    const signInAddress = async () => (await host.opened()).find((url) => url.startsWith(google.endpoints.google_auth));
    await expect.poll(signInAddress).toBeTruthy();
    const address = (await signInAddress())!;
    expect(new URL(address).searchParams.get("client_id")).toBe("123456789012-demo.apps.googleusercontent.com");
    expect(await google.playBrowser(address)).toContain("Corvane is connected to Google Drive");
    await page.getByText("Google Drive connected. The first backup starts in a minute.").waitFor();
    await card.getByText(google.account).waitFor();
    expect(await setting("gdrive_client_id")).toBe("123456789012-demo.apps.googleusercontent.com");
    expect(await setting("gdrive_client_secret")).toBe("demo-secret");
    expect(await setting("gdrive_account")).toBe(google.account);

    await page.getByRole("switch", { name: "Back up after every change" }).click();
    await expect.poll(() => setting("gdrive_auto")).toBe("0");
    await page.getByText("Automatic backup is off: use Back up now.", { exact: false }).waitFor();

    await page.getByRole("button", { name: "Back up now" }).click();
    await page.getByText("Backed up to Google Drive").waitFor();
    const uploaded = google.files().at(-1)!;
    expect(uploaded.name).toMatch(/^corvane-backup-\d{8}-\d{6}\.zip$/);
    await card.getByText("newest", { exact: true }).waitFor();
    await page.getByRole("button", { name: "Refresh list" }).click();
    await screenshots(page, "settings", "drive-connected");

    // A change after the backup, which the restore takes back.
    const backedUpName = await setting("family_name");
    await leaveField(page, "Family name", "Changed after the Drive backup");
    await expect.poll(() => setting("family_name")).toBe("Changed after the Drive backup");
    // The local restore before this test said the same in a toast that may
    // still be showing; this restore's own is the one to wait for.
    await page.getByText("Restored. Unlock to continue.").waitFor({ state: "detached" });
    await card.getByRole("button", { name: "Restore", exact: true }).first().click();
    await page.getByRole("dialog", { name: "Restore this backup?" }).getByRole("button", { name: "Restore", exact: true }).click();
    await page.getByText("Restored. Unlock to continue.").waitFor();
    await page.getByLabel("Master password").fill(password);
    await page.getByRole("button", { name: "Unlock" }).click();
    await page.getByRole("heading", { name: "Settings" }).waitFor();
    await expect.poll(() => setting("family_name")).toBe(backedUpName);

    await card.getByRole("button", { name: "Disconnect" }).click();
    await page.getByRole("dialog", { name: "Disconnect Google Drive?" }).getByRole("button", { name: "Disconnect" }).click();
    await page.getByText("Google Drive disconnected").waitFor();
    await card.getByText("Not connected").waitFor();
    expect(google.revoked()).toEqual(["fake-refresh-token"]);
    expect(await setting("gdrive_refresh_token")).toBeNull();
    // The stored client stays, and its fields open with it.
    expect(await page.getByLabel("OAuth client ID").inputValue()).toBe("123456789012-demo.apps.googleusercontent.com");
    expectNoProblems();
  });

  it("restores nothing and stays unlocked when the chosen file is no backup", async () => {
    const { page, expectNoProblems } = app().page;
    await app().host.queueDialogAnswers([join(app().host.dataDir, "corvane.json")]);
    await page.getByRole("button", { name: "Restore…" }).click();
    await page.getByRole("dialog", { name: "Restore from this file?" }).getByRole("button", { name: "Restore", exact: true }).click();
    await page.getByRole("alert").waitFor();
    expect(await app().host.invoke("vault_status")).toMatchObject({ unlocked: true });
    await page.getByRole("heading", { name: "Settings" }).waitFor();
    // The refusal is reported as a toast, which is what the user sees; the console stays clean.
    expectNoProblems();
  });

  it("starts a new ledger only when ticked and given the password, and lands on first-run setup", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByRole("button", { name: "Start a new ledger…" }).click();
    const dialog = page.getByRole("dialog", { name: "Start a new ledger?" });
    const startFresh = dialog.getByRole("button", { name: "Back up and start fresh" });
    expect(await startFresh.isDisabled()).toBe(true);
    await dialog.getByLabel("Current master password").press("Enter");
    expect(await app().host.invoke("vault_status")).toMatchObject({ unlocked: true });

    await dialog.getByLabel("I understand this ledger will be put away and the app will start empty.").check();
    await startFresh.click();
    await dialog.getByText("Enter your current master password").waitFor();
    await dialog.getByLabel("Current master password").fill("not the password");
    await startFresh.click();
    await dialog.getByText("Wrong password").waitFor();
    await screenshots(page, "settings", "new-ledger-dialog");

    await dialog.getByLabel("Current master password").fill(password);
    await dialog.getByLabel("Current master password").press("Enter");
    const saved = page.getByText(/^Your previous ledger is saved in (.+)\. Set up the new one\.$/);
    await saved.waitFor();
    const folder = /saved in (.+)\. Set up/.exec((await saved.textContent())!)![1];
    expect(folder.startsWith(app().host.dataDir)).toBe(true);
    await page.getByText("Set up your family ledger").waitFor();
    expect(await app().host.invoke("vault_status")).toMatchObject({ exists: false, unlocked: false });
    expectNoProblems();
  });
});
