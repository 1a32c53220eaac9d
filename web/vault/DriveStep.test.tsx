// @vitest-environment happy-dom
// Restoring from Google Drive on the vault screens: asked first over a
// ledger, and stopped by Back or Cancel while it downloads.
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { DriveBackupFile } from "../data";
import { type RecordingBridge, emptyLedger, installRecordingBridge } from "../data/testing/recordingBridge";
import { ToastProvider } from "../ui";
import { VaultScreen } from "./VaultScreen";

const STOPPED = "The restore was stopped. Nothing on this computer was changed.";
const SET_ASIDE = "/data/backups/pre-restore-20260310-090000";
const FILES: DriveBackupFile[] = [
  { id: "file-9", name: "corvane-backup-20260309-194000.zip", size: "48213", createdTime: "2026-03-09T19:40:00Z", computer: "asha-laptop" },
];

let bridge: RecordingBridge;
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

/**
 * The screens with a Drive restore that downloads until it is cancelled,
 * then answers `onCancel`'s outcome: stopped, or finished before it could be.
 */
function openWithDrive(exists: boolean, onCancel: "stopped" | "finished" = "stopped") {
  let settle: (() => void) | null = null;
  bridge = installRecordingBridge((call) => {
    if (call.command === "drive_list") return FILES;
    if (call.command === "drive_restore") {
      return new Promise((resolve, reject) => {
        settle = () => (onCancel === "stopped" ? reject(STOPPED) : resolve(SET_ASIDE));
      });
    }
    if (call.command === "drive_restore_cancel") settle?.();
    return emptyLedger(call);
  });
  render(
    <ToastProvider>
      <VaultScreen exists={exists} onUnlocked={() => undefined} />
    </ToastProvider>,
  );
}

const press = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
const commands = () => bridge.calls.map((call) => call.command);

async function listBackups() {
  press("Restore from Google Drive");
  press("Sign in with Google");
  return screen.findByRole("table");
}

async function startRestore(exists: boolean) {
  const table = await listBackups();
  fireEvent.click(within(table).getByRole("button", { name: "Restore" }));
  if (exists) fireEvent.click(within(await screen.findByRole("dialog", { name: "Restore this backup?" })).getByRole("button", { name: "Restore" }));
  await screen.findByText("Downloading the backup from Google Drive…");
}

describe("restoring from Google Drive", () => {
  it("asks before it replaces a ledger, and restores nothing when not agreed", async () => {
    openWithDrive(true);
    const table = await listBackups();
    fireEvent.click(within(table).getByRole("button", { name: "Restore" }));
    const ask = await screen.findByRole("dialog", { name: "Restore this backup?" });
    expect(ask.textContent).toContain("The ledger on this computer is moved aside (not deleted).");
    fireEvent.click(within(ask).getByRole("button", { name: "Cancel" }));
    await vi.waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(commands()).not.toContain("drive_restore");
  });

  it("asks nothing when no ledger is here to replace", async () => {
    openWithDrive(false);
    await startRestore(false);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(commands()).toContain("drive_restore");
  });

  it.each<[string, boolean, string]>([
    ["to the unlock step", true, "Welcome back"],
    ["to first-run setup", false, "Set up your family ledger"],
  ])("Back stops the download and goes back %s with nothing said", async (_, exists, heading) => {
    openWithDrive(exists);
    await startRestore(exists);
    press("Back");
    expect(await screen.findByRole("heading", { name: heading })).toBeTruthy();
    expect(commands().filter((command) => command.startsWith("drive_restore"))).toEqual(["drive_restore", "drive_restore_cancel"]);
    expect(screen.queryByRole("alert")).toBeNull();
    expect(document.body.textContent).not.toContain("Backup restored");
  });

  it("Back after the restore had begun replacing the ledger tells it as restored", async () => {
    openWithDrive(true, "finished");
    await startRestore(true);
    press("Back");
    expect(await screen.findByText(SET_ASIDE)).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Welcome back" })).toBeTruthy();
  });

  it("Cancel beside the progress stops it and stays, saying nothing was changed", async () => {
    openWithDrive(true);
    await startRestore(true);
    press("Cancel");
    expect((await screen.findByRole("alert")).textContent).toBe(STOPPED);
    expect(screen.getByRole("heading", { name: "Restore from Google Drive" })).toBeTruthy();
    expect(screen.queryByText("Downloading the backup from Google Drive…")).toBeNull();
  });
});
