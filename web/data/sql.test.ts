import { afterEach, describe, expect, test } from "vitest";
import { emptyLedger, installRecordingBridge, type RecordingBridge } from "./testing/recordingBridge";
import { allSettings, getSetting, setSetting } from "./settings";
import { dbBatch, dbExecute, dbFirst, dbQuery } from "./sql";

let bridge: RecordingBridge;
afterEach(() => bridge.uninstall());

describe("SQL functions", () => {
  test("dbQuery sends empty params when none are given and gives the rows", async () => {
    bridge = installRecordingBridge(() => [{ id: 1 }, { id: 2 }]);
    await expect(dbQuery("SELECT id FROM members")).resolves.toEqual([{ id: 1 }, { id: 2 }]);
    expect(bridge.calls).toEqual([{ command: "db_query", args: { sql: "SELECT id FROM members", params: [] } }]);
  });

  test.each([
    ["the first of several rows", [{ id: 1 }, { id: 2 }], { id: 1 }],
    ["null without rows", [], null],
  ])("dbFirst gives %s", async (_, rows, first) => {
    bridge = installRecordingBridge(() => rows);
    await expect(dbFirst("SELECT id FROM members WHERE id=?", [1])).resolves.toEqual(first);
    expect(bridge.calls[0].args).toEqual({ sql: "SELECT id FROM members WHERE id=?", params: [1] });
  });

  test("dbExecute gives the native ExecResult", async () => {
    bridge = installRecordingBridge(() => ({ changes: 3, last_insert_id: 12 }));
    await expect(dbExecute("DELETE FROM notes WHERE kind=?", ["x"])).resolves.toEqual({ changes: 3, last_insert_id: 12 });
    expect(bridge.calls).toEqual([{ command: "db_execute", args: { sql: "DELETE FROM notes WHERE kind=?", params: ["x"] } }]);
  });

  test("dbBatch defaults every missing params to an empty list", async () => {
    bridge = installRecordingBridge();
    const results = await dbBatch([{ sql: "DELETE FROM notes" }, { sql: "DELETE FROM notes WHERE id=?", params: [4] }]);
    expect(results).toHaveLength(2);
    expect(bridge.calls).toEqual([
      {
        command: "db_batch",
        args: {
          statements: [
            { sql: "DELETE FROM notes", params: [] },
            { sql: "DELETE FROM notes WHERE id=?", params: [4] },
          ],
        },
      },
    ]);
  });

  test("a native failure is passed on unchanged", async () => {
    bridge = installRecordingBridge(() => {
      throw "locked";
    });
    await expect(dbExecute("DELETE FROM notes")).rejects.toBe("locked");
  });
});

describe("settings", () => {
  test.each([
    ["a stored value", [{ value: "15" }], "15"],
    ["null for a NULL value", [{ value: null }], null],
    ["null without a row", [], null],
  ])("getSetting gives %s", async (_, rows, value) => {
    bridge = installRecordingBridge(() => rows);
    await expect(getSetting("refresh_minutes")).resolves.toBe(value);
    expect(bridge.calls).toEqual([
      { command: "db_query", args: { sql: "SELECT value FROM settings WHERE key = ?", params: ["refresh_minutes"] } },
    ]);
  });

  test.each([
    ["a value", "Our family"],
    ["null, which clears it", null],
  ])("setSetting upserts %s", async (_, value) => {
    bridge = installRecordingBridge();
    await setSetting("family_name", value);
    expect(bridge.calls).toEqual([
      {
        command: "db_execute",
        args: {
          sql: "INSERT INTO settings(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
          params: ["family_name", value],
        },
      },
    ]);
  });

  test("allSettings leaves out NULL values", async () => {
    bridge = installRecordingBridge((call) =>
      call.command === "db_query"
        ? [
            { key: "family_name", value: "Rao family" },
            { key: "gold_premium_pct", value: null },
            { key: "growth_exclude", value: "" },
          ]
        : emptyLedger(call),
    );
    await expect(allSettings()).resolves.toEqual({ family_name: "Rao family", growth_exclude: "" });
    expect(bridge.calls[0].args).toEqual({ sql: "SELECT key, value FROM settings", params: [] });
  });
});
