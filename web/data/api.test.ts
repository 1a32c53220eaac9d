import { afterEach, beforeEach, expect, test } from "vitest";
import { installRecordingBridge, type RecordingBridge } from "./testing/recordingBridge";
import { api } from "./api";

let bridge: RecordingBridge;
beforeEach(() => {
  bridge = installRecordingBridge();
});
afterEach(() => bridge.uninstall());

const calls: [string, () => Promise<unknown>, string, Record<string, unknown>][] = [
  ["status", () => api.status(), "vault_status", {}],
  ["create", () => api.create("pw"), "vault_create", { password: "pw" }],
  ["unlock", () => api.unlock("pw"), "vault_unlock", { password: "pw" }],
  ["recover", () => api.recover("KEY-1", "new"), "vault_recover", { recoveryKey: "KEY-1", newPassword: "new" }],
  ["changePassword", () => api.changePassword("old", "new"), "vault_change_password", { oldPassword: "old", newPassword: "new" }],
  ["lock", () => api.lock(), "vault_lock", {}],
  ["reset", () => api.reset("pw"), "vault_reset", { password: "pw" }],
  ["startOver", () => api.startOver(), "vault_start_over", {}],
  ["amfiSync", () => api.amfiSync(), "market_amfi_sync", {}],
  ["mfHistory", () => api.mfHistory("119551"), "market_mf_history", { code: "119551" }],
  ["priceOn", () => api.priceOn("TCS.NS", "2024-03-28"), "market_price_on", { symbol: "TCS.NS", date: "2024-03-28" }],
  ["priceHighOn", () => api.priceHighOn("TCS.NS", "2018-01-31"), "market_price_high_on", { symbol: "TCS.NS", date: "2018-01-31" }],
  ["history", () => api.history("TCS.NS"), "market_history", { symbol: "TCS.NS" }],
  ["historyWeekly", () => api.historyWeekly("TCS.NS"), "market_history_weekly", { symbol: "TCS.NS" }],
  ["dividends", () => api.dividends("ITC.NS"), "market_dividends", { symbol: "ITC.NS" }],
  ["fxHistory", () => api.fxHistory("USD", "2020-01-01"), "market_fx_history", { currency: "USD", start: "2020-01-01" }],
  ["quotes", () => api.quotes(["A.NS", "B.NS"]), "market_quotes", { symbols: ["A.NS", "B.NS"] }],
  ["search", () => api.search("tata"), "market_search", { query: "tata" }],
  ["nseEquities", () => api.nseEquities(), "nse_equities", {}],
  ["nseSymbolChanges", () => api.nseSymbolChanges(), "nse_symbol_changes", {}],
  ["sheetRows of bytes", () => api.sheetRows(new Uint8Array([0, 80, 255])), "sheet_rows", { bytes: [0, 80, 255] }],
  ["sheetRows of a buffer", () => api.sheetRows(new Uint8Array([7, 8]).buffer), "sheet_rows", { bytes: [7, 8] }],
  ["fx", () => api.fx(["USD", "GBP"]), "market_fx", { currencies: ["USD", "GBP"] }],
  ["docStore", () => api.docStore("/home/a/deed.pdf"), "doc_store", { path: "/home/a/deed.pdf" }],
  ["docExport", () => api.docExport("ab-12", "/tmp/deed.pdf"), "doc_export", { blobId: "ab-12", dest: "/tmp/deed.pdf" }],
  ["docOpen", () => api.docOpen("ab-12", "deed.pdf"), "doc_open", { blobId: "ab-12", fileName: "deed.pdf" }],
  ["docDelete", () => api.docDelete("ab-12"), "doc_delete", { blobId: "ab-12" }],
  ["backupLocal", () => api.backupLocal("/tmp/b.zip"), "backup_local", { dest: "/tmp/b.zip" }],
  ["restoreLocal", () => api.restoreLocal("/tmp/b.zip"), "restore_local", { src: "/tmp/b.zip" }],
  ["driveConnect", () => api.driveConnect(), "drive_connect", {}],
  ["driveBackup", () => api.driveBackup(), "drive_backup", {}],
  ["driveList", () => api.driveList(), "drive_list", {}],
  ["driveRestore", () => api.driveRestore("file-9"), "drive_restore", { fileId: "file-9" }],
  ["driveRestoreCancel", () => api.driveRestoreCancel(), "drive_restore_cancel", {}],
  ["driveDisconnect", () => api.driveDisconnect(), "drive_disconnect", {}],
  ["driveStatus", () => api.driveStatus(), "drive_status", {}],
];

test.each(calls)("%s sends %s", async (_, call, command, args) => {
  await call();
  expect(bridge.calls).toEqual([{ command, args }]);
});

test("every method of api is covered above", () => {
  const covered = new Set(calls.map(([name]) => name.split(" ")[0]));
  expect([...covered].sort()).toEqual(Object.keys(api).sort());
});
