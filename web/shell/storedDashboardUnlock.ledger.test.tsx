// @vitest-environment happy-dom
// At unlock, on a real ledger holding the demo family: the gate's first reads
// and the dashboard's view draw a current stored view before any ledger
// read, and after a write compute as without one.
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import { AppContext, type AppContextValue } from "../app/AppContext";
import { portfolioQuery, portfolioTracksQuery, queryKeys, releaseLedgerReads } from "../app";
import { cashSourcesQuery } from "../dashboard";
import { readStoredView } from "../dashboard/dashboardCache";
import { useDashboardView } from "../dashboard/useDashboardView";
import { defaultWealth, family, freshDashboardView, newClient, storeFresh } from "../dashboard/testing/freshDashboardView";
import { dbExecute } from "../data";
import { type Devhost, startDevhost } from "../data/testing/devhost";
import { seedDemoFamily } from "../demo/demoFamily";
import { startLedgerReads } from "./unlockReads";

let host: Devhost;

beforeAll(async () => {
  host = await startDevhost();
  await seedDemoFamily();
  // The first computation writes the SIP instalments due since the seed; the tests start after it.
  await freshDashboardView(newClient(), null, "fy", []);
});

afterAll(() => host?.stop());
afterEach(cleanup);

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
