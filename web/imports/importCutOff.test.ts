// An import that fails once the ledger is locked is told after unlock on the
// import page; any other failure is told at once in its own words.
import { afterEach, expect, it } from "vitest";
import { installRecordingBridge, type RecordingBridge } from "../data/testing/recordingBridge";
import { forgetImportCutOff, importFailureText, importWasCutOff } from "./importCutOff";

let bridge: RecordingBridge;
afterEach(() => {
  bridge.uninstall();
  forgetImportCutOff();
});

// A failure in words of its own, not the engine's (which are put as what they mean for a save).
const FAILURE = "The statement's file could not be read again.";

it.each<[string, () => unknown, string | null, boolean]>([
  ["the ledger locked by then", () => ({ exists: true, unlocked: false }), null, true],
  ["the ledger still open", () => ({ exists: true, unlocked: true }), FAILURE, false],
  [
    "no answer about the ledger",
    () => {
      throw "gone";
    },
    FAILURE,
    false,
  ],
])("a failed import with %s", async (_, status, told, remembered) => {
  bridge = installRecordingBridge((call) => (call.command === "vault_status" ? status() : null));
  expect(await importFailureText(FAILURE)).toBe(told);
  expect(importWasCutOff()).toBe(remembered);
});
