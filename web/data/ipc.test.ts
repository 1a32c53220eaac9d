import { afterEach, describe, expect, test } from "vitest";
import { installBridge } from "./testing/installBridge";
import { installRecordingBridge, type RecordingBridge } from "./testing/recordingBridge";
import { inShell, invoke, openDialog, saveDialog } from "./ipc";

describe("without the native bridge", () => {
  test("inShell is false", () => {
    expect(inShell()).toBe(false);
  });

  test("invoke rejects instead of throwing", async () => {
    const answer = invoke("vault_status");
    await expect(answer).rejects.toThrow("native bridge is not available");
  });
});

describe("with the native bridge", () => {
  let bridge: RecordingBridge;
  afterEach(() => bridge.uninstall());

  test("inShell is true and invoke sends an empty argument object by default", async () => {
    bridge = installRecordingBridge(() => ({ exists: false }));
    expect(inShell()).toBe(true);
    await expect(invoke("vault_status")).resolves.toEqual({ exists: false });
    expect(bridge.calls).toEqual([{ command: "vault_status", args: {} }]);
  });

  test("a native failure reaches the caller as its text", async () => {
    bridge = installRecordingBridge(() => {
      throw "Command nope not found";
    });
    await expect(invoke("nope")).rejects.toBe("Command nope not found");
  });

  test("dialogs answer the chosen path, or null when cancelled", async () => {
    bridge = installRecordingBridge();
    bridge.dialogAnswers.push("/tmp/backup.zip");
    await expect(saveDialog({ defaultPath: "backup.zip" })).resolves.toBe("/tmp/backup.zip");
    await expect(openDialog({ title: "Choose a backup" })).resolves.toBeNull();
  });
});

test("invoke hands its options to the shell untouched", async () => {
  const received: unknown[][] = [];
  const uninstall = installBridge({
    invoke: async (...call) => received.push(call),
    openDialog: async () => null,
    saveDialog: async () => null,
  });
  try {
    await invoke("vault_lock", {}, { headers: { "x-trace": "1" } });
  } finally {
    uninstall();
  }
  expect(received).toEqual([["vault_lock", {}, { headers: { "x-trace": "1" } }]]);
});
