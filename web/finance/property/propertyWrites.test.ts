// The commands the property writes send, as the native side receives them.
import { afterEach, expect, test } from "vitest";
import { installRecordingBridge, rowsBySql, type RecordingBridge } from "../../data/testing/recordingBridge";
import { linkToProperty } from "../income";
import { recordPropertySale, savePropertyValue } from "./propertyWrites";

let bridge: RecordingBridge;
afterEach(() => bridge.uninstall());

const commands = () => bridge.calls.map((call) => call.command);

test("moving a valuation deletes the old date and writes the new one in one batch, then syncs", async () => {
  bridge = installRecordingBridge();
  await savePropertyValue({ asset_id: 4, date: "2024-02-01", value: 120, source: "", was: "2024-01-01" });
  expect(bridge.calls[0]).toEqual({
    command: "db_batch",
    args: {
      statements: [
        { sql: "DELETE FROM property_values WHERE asset_id = ? AND date = ?", params: [4, "2024-01-01"] },
        { sql: "INSERT OR REPLACE INTO property_values(asset_id, date, value, source) VALUES (?,?,?,?)", params: [4, "2024-02-01", 120, null] },
      ],
    },
  });
  // The asset is read back for the sync; here it is missing, so nothing more is written.
  expect(commands()).toEqual(["db_batch", "db_query"]);
});

test("a sale without costs writes no selling-cost row", async () => {
  bridge = installRecordingBridge();
  await recordPropertySale(4, { date: "2024-02-01", price: 100, costs: 0, note: "" });
  expect(bridge.calls[0].args.params).toEqual([4, "2024-02-01", "sale", 100, null, 4, 4]);
});

test("linking writes back to the same fixed table it read", async () => {
  bridge = installRecordingBridge(rowsBySql({ "SELECT * FROM income WHERE id = ?": [{ id: 9, data: '{"tenant":"R"}' }] }));
  await linkToProperty("income", 9, 4);
  expect(bridge.calls.map((c) => [c.args.sql, c.args.params])).toEqual([
    ["SELECT * FROM income WHERE id = ?", [9]],
    ["UPDATE income SET data = ? WHERE id = ? AND data IS ?", ['{"tenant":"R","property_id":4}', 9, '{"tenant":"R"}']],
  ]);
});
