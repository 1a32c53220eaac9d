// The order of the central read's calls, on a bridge that records them.
import { afterEach, expect, test } from "vitest";
import { emptyLedger, installRecordingBridge, type RecordingBridge } from "../../data/testing/recordingBridge";
import { readPortfolioLedger } from "./loadPortfolio";

let bridge: RecordingBridge;
afterEach(() => bridge.uninstall());

test("the ledger read goes out while the SIP plans are still being checked, and is not read twice when none was due", async () => {
  let answerPlans: (rows: unknown[]) => void = () => undefined;
  bridge = installRecordingBridge((call) =>
    call.command === "db_query" && (call.args.sql as string).includes("FROM sips") ? new Promise((resolve) => (answerPlans = resolve)) : emptyLedger(call),
  );
  const asked = (table: string) => bridge.calls.filter((call) => call.command === "db_query" && (call.args.sql as string).includes(`FROM ${table}`)).length;
  const read = readPortfolioLedger();
  await expect.poll(() => asked("members")).toBe(1);
  expect(asked("transactions")).toBeGreaterThan(0);
  answerPlans([]);
  expect((await read).members).toEqual([]);
  expect(asked("members")).toBe(1);
});
