// @vitest-environment happy-dom
// The dashboard's stored view on a real ledger holding the demo family: read
// back only while it matches the ledger's revision and its key, drawn at
// unlock in place of the computation only then, and equal to a fresh one.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import { AppContext, type AppContextValue } from "../app/AppContext";
import { portfolioQuery, portfolioTracksQuery, queryKeys, readLedgerRevision, releaseLedgerReads } from "../app";
import { dbExecute } from "../data";
import { type Devhost, startDevhost } from "../data/testing/devhost";
import { seedDemoFamily } from "../demo/demoFamily";
import { addDays, today } from "../format";
import { startLedgerReads } from "../shell/unlockReads";
import { readStoredView, storeView, type ViewKey } from "./dashboardCache";
import { cashSourcesQuery } from "./money/cashSources";
import { defaultWealth, everyWealth, freshDashboardView } from "./testing/freshDashboardView";
import { useDashboardView } from "./useDashboardView";

let host: Devhost;

const family = (): ViewKey => ({ date: today(), memberId: null, basis: "fy" });
const newClient = () => new QueryClient({ defaultOptions: { queries: { retry: false } } });

/** Stores the view computed afresh now, with the wealth chart's `choices`; gives it. */
async function storeFresh(key: ViewKey, choices = defaultWealth) {
  const { view, revision } = await freshDashboardView(newClient(), key.memberId, key.basis, choices);
  expect(revision).not.toBeNull();
  await storeView(revision!, key, view);
  return view;
}

beforeAll(async () => {
  host = await startDevhost();
  await seedDemoFamily();
  // The first computation writes the SIP instalments due since the seed; the tests start after it.
  await freshDashboardView(newClient(), null, "fy", []);
});

afterAll(() => host?.stop());
afterEach(cleanup);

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

// The unlock as the gate runs it: the first page's reads, then the dashboard's view.
async function unlock() {
  const client = newClient();
  await startLedgerReads(client, "/");
  const context: AppContextValue = { memberId: null, setMemberId: () => {}, theme: "light", setTheme: () => {}, lock: async () => {} };
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <AppContext.Provider value={context}>{children}</AppContext.Provider>
    </QueryClientProvider>
  );
  // As the wealth panel does, the render asks for the chart's default range.
  const drawn = renderHook(
    () => {
      const state = useDashboardView(null);
      state.wealthOf(3, "total");
      return state;
    },
    { wrapper },
  );
  return { client, drawn };
}

describe("at unlock", () => {
  test("a current stored view is drawn before any ledger read, then replaced by the equal fresh computation", async () => {
    const stored = await storeFresh(family());
    const { client, drawn } = await unlock();
    expect(client.getQueryState(queryKeys.portfolio(null))?.status ?? "not asked").not.toBe("success");
    expect(drawn.result.current.view).toStrictEqual(stored);
    expect(drawn.result.current.wealthOf(3, "total")).toStrictEqual(stored.wealth["3:total"]);
    // A range the stored view did not compute shows as loading until the tracks are in.
    expect(drawn.result.current.wealthOf(null, "total")).toBeNull();

    const cached = drawn.result.current.view;
    releaseLedgerReads(client);
    const computed = () =>
      [portfolioQuery(client, null), portfolioTracksQuery(client, null), cashSourcesQuery(null)].every(
        (query) => client.getQueryData(query.queryKey) !== undefined,
      );
    await waitFor(() => expect(computed()).toBe(true), { timeout: 20_000 });
    // The computation found every figure as stored: the view drawn is kept, so nothing draws again.
    expect(drawn.result.current.view).toBe(cached);
    expect(drawn.result.current.wealthOf(null, "total")).not.toBeNull();
  });

  test("after a write nothing stored is drawn: the page computes, and stores what it drew for the next unlock", async () => {
    await storeFresh(family());
    await dbExecute("UPDATE members SET name = name || ' (renamed)' WHERE id = (SELECT min(id) FROM members)");
    const { client, drawn } = await unlock();
    // The gate waited for the portfolio itself, as without a stored view.
    expect(client.getQueryData(portfolioQuery(client, null).queryKey)).toBeDefined();
    const first = drawn.result.current.view;
    expect(first).not.toBeNull();
    // The members as renamed, not as stored.
    expect(first!.p.byMember).toStrictEqual(client.getQueryData(portfolioQuery(client, null).queryKey)!.p.byMember);
    expect(first!.p.byMember.some((entry) => entry.member.name.endsWith(" (renamed)"))).toBe(true);
    const fresh = (await freshDashboardView(newClient(), null, "fy", defaultWealth)).view;
    await waitFor(async () => expect(await readStoredView(family())).toStrictEqual(fresh), { timeout: 20_000 });
  });
});
