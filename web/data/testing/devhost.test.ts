import { existsSync } from "node:fs";
import { expect, test } from "vitest";
import { api } from "../api";
import { inShell, invoke, openDialog, saveDialog } from "../ipc";
import { startDevhost } from "./devhost";

test("a host without a vault answers through the installed bridge, and stopping it cleans up", async () => {
  const host = await startDevhost({ createVault: false });
  try {
    expect(host.recoveryKey).toBeNull();
    expect(inShell()).toBe(true);
    await expect(api.status()).resolves.toEqual({ exists: false, unlocked: false, data_dir: host.dataDir });
    await expect(invoke("vault_Status")).rejects.toBe("Command vault_Status not found");
    await expect(invoke("db_query", { sql: "SELECT 1", params: [] })).rejects.toBe("locked");
    await host.queueDialogAnswers(["/tmp/chosen.zip", null]);
    await expect(saveDialog({ defaultPath: "backup.zip" })).resolves.toBe("/tmp/chosen.zip");
    await expect(openDialog({ title: "Choose a backup" })).resolves.toBeNull();
    await expect(openDialog({ title: "Choose a backup" })).resolves.toBeNull();
    await expect(host.opened()).resolves.toEqual([]);
  } finally {
    await host.stop();
  }
  expect(inShell()).toBe(false);
  expect(existsSync(host.dataDir)).toBe(false);
});

test("a host with a vault has its ledger open", async () => {
  const host = await startDevhost();
  try {
    expect(host.recoveryKey).toEqual(expect.any(String));
    await expect(api.status()).resolves.toMatchObject({ exists: true, unlocked: true });
    await expect(host.invoke("db_query", { sql: "SELECT 1 AS one", params: [] })).resolves.toEqual([{ one: 1 }]);
  } finally {
    await host.stop();
  }
});
