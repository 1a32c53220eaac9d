// A backup that fails once the ledger is locked is told after unlock on its
// own card; any other failure is told at once in its own words.
import { afterEach, describe, expect, it } from "vitest";
import { type RecordingBridge, installRecordingBridge } from "../data/testing/recordingBridge";
import { backupFailureText, backupWasCutOff, forgetBackupCutOff } from "./backupCutOff";

let bridge: RecordingBridge;
afterEach(() => {
  bridge.uninstall();
  forgetBackupCutOff("file");
  forgetBackupCutOff("drive");
});

function statusAnswers(answer: () => unknown) {
  bridge = installRecordingBridge((call) => (call.command === "vault_status" ? answer() : null));
}

describe("a failed backup", () => {
  it.each<[string, () => unknown, string | null, boolean]>([
    ["the ledger locked by then", () => ({ exists: true, unlocked: false }), null, true],
    ["the ledger still open", () => ({ exists: true, unlocked: true }), "The disk is full.", false],
    ["no answer about the ledger", () => { throw "gone"; }, "The disk is full.", false],
  ])("with %s", async (_, status, told, remembered) => {
    statusAnswers(status);
    expect(await backupFailureText("file", "The disk is full.")).toBe(told);
    expect(backupWasCutOff("file")).toBe(remembered);
    expect(backupWasCutOff("drive")).toBe(false);
  });

  it("is forgotten on its card when that card's next backup starts, not on the other card", async () => {
    statusAnswers(() => ({ exists: true, unlocked: false }));
    await backupFailureText("file", "x");
    await backupFailureText("drive", "x");
    forgetBackupCutOff("drive");
    expect([backupWasCutOff("file"), backupWasCutOff("drive")]).toEqual([true, false]);
  });
});
