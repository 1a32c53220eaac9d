// The stored dashboard of the synthetic twenty-year family ledger (60,000
// transactions) reads back exactly as computed: every figure of every panel,
// and every range of the wealth chart.
import { afterAll, beforeAll, expect, test } from "vitest";
import { insertStatements, syntheticLedger } from "../../bench/syntheticLedger";
import { dbBatch } from "../data";
import { type Devhost, startDevhost } from "../data/testing/devhost";
import { today } from "../format";
import { readStoredView, storeView } from "./dashboardCache";
import { everyWealth, family, freshDashboardView, newClient } from "./testing/freshDashboardView";

let host: Devhost;

beforeAll(async () => {
  host = await startDevhost();
  for (const batch of insertStatements(syntheticLedger(today()))) await dbBatch(batch);
}, 300_000);

afterAll(() => host?.stop());

test("the large ledger's stored view equals the fresh computation, strictly", async () => {
  // The first computation writes the SIP instalments due; the second is the one stored.
  await freshDashboardView(newClient(), null, "fy", []);
  const { view, revision } = await freshDashboardView(newClient(), null, "fy", everyWealth);
  expect(revision).not.toBeNull();
  expect(view.p.positions.length).toBeGreaterThan(100);
  const key = family();
  await storeView(revision!, key, view);
  expect(await readStoredView(key)).toStrictEqual(view);
}, 300_000);
