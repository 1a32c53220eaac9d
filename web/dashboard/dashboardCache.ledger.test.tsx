// The dashboard's stored view on a real ledger holding the demo family: read
// back only while it matches the ledger's revision and its key, and equal to
// a fresh computation. (Drawn at unlock: web/shell/storedDashboardUnlock.)
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { readLedgerRevision } from "../app";
import { dbExecute } from "../data";
import { type Devhost, startDevhost } from "../data/testing/devhost";
import { seedDemoFamily } from "../demo/demoFamily";
import { addDays, today } from "../format";
import { readStoredView, storeView } from "./dashboardCache";
import { defaultWealth, everyWealth, family, freshDashboardView, newClient, storeFresh } from "./testing/freshDashboardView";

let host: Devhost;

beforeAll(async () => {
  host = await startDevhost();
  await seedDemoFamily();
  // The first computation writes the SIP instalments due since the seed; the tests start after it.
  await freshDashboardView(newClient(), null, "fy", []);
});

afterAll(() => host?.stop());

describe("the stored view", () => {
  test("reads back as the fresh computation, strictly, and a second computation changes nothing", async () => {
    const stored = await storeFresh(family(), everyWealth);
    expect(Object.keys(stored.wealth)).toHaveLength(8);
    expect(await readStoredView(family())).toStrictEqual(stored);
    // The day's snapshots the computation wrote left the revision as it was.
    const again = await freshDashboardView(newClient(), null, "fy", everyWealth);
    expect(again.view).toStrictEqual(stored);
    expect(await readStoredView(family())).toStrictEqual(stored);
  });

  test.each([
    ["a member renamed", "UPDATE members SET name = name || '.' WHERE id = (SELECT min(id) FROM members)"],
    ["a transaction deleted", "DELETE FROM transactions WHERE id = (SELECT max(id) FROM transactions)"],
    ["a price fetched", "UPDATE prices SET close = close + 1 WHERE rowid = (SELECT max(rowid) FROM prices)"],
    ["a setting the market strip reads", "INSERT OR REPLACE INTO settings(key, value) VALUES ('market_strip_hidden', '1')"],
    ["an asset's value", "UPDATE assets SET data = data WHERE id = (SELECT min(id) FROM assets)"],
    ["a snapshot of last week", "INSERT OR REPLACE INTO snapshots(date, member_id, assets, liabilities, invested) VALUES (date('now', 'localtime', '-8 days'), 0, 1, 0, 1)"],
    ["a month-end value", "INSERT OR REPLACE INTO history(key, date, value) VALUES ('i:999', '2020-01-31', 1)"],
  ])("is never read back after %s", async (_, write) => {
    await storeFresh(family());
    expect(await readStoredView(family())).not.toBeNull();
    await dbExecute(write);
    expect(await readStoredView(family())).toBeNull();
  });

  test("is read back only for its own date, member and year basis", async () => {
    await storeFresh(family());
    const members = await freshDashboardView(newClient(), null, "fy", []);
    const someone = members.view.p.byMember[0].member.id;
    for (const other of [
      { ...family(), date: addDays(today(), -1) },
      { ...family(), date: addDays(today(), 1) },
      { ...family(), memberId: someone },
      { ...family(), basis: "calendar" as const },
    ]) {
      expect(await readStoredView(other)).toBeNull();
    }
    expect(await readStoredView(family())).not.toBeNull();
  });

  test("outlives today's own snapshot, which the dashboard does not read", async () => {
    await storeFresh(family());
    await dbExecute("INSERT OR REPLACE INTO snapshots(date, member_id, assets, liabilities, invested) VALUES (date('now', 'localtime'), 0, 5, 0, 5)");
    expect(await readStoredView(family())).not.toBeNull();
  });

  test("computed from reads that a write overtook is never read back", async () => {
    const revision = await readLedgerRevision();
    const { view } = await freshDashboardView(newClient(), null, "fy", defaultWealth);
    await dbExecute("UPDATE members SET name = name || '.' WHERE id = (SELECT min(id) FROM members)");
    await storeView(revision!, family(), view);
    expect(await readStoredView(family())).toBeNull();
  });
});
