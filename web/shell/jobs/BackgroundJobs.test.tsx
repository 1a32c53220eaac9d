// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type RecordingBridge, emptyLedger, installRecordingBridge } from "../../data/testing/recordingBridge";
import { AppContext, type AppContextValue } from "../../app/AppContext";
import { BackgroundJobs } from "./BackgroundJobs";

const MINUTE = 60_000;
let bridge: RecordingBridge;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  bridge.uninstall();
  vi.useRealTimers();
});

/** A ledger whose settings read as given; a setting given as an Error fails its read. */
function ledgerWithSettings(settings: Record<string, string | Error>) {
  bridge = installRecordingBridge((call) => {
    if (call.command === "db_query" && String(call.args.sql).includes("FROM settings WHERE key")) {
      const value = settings[(call.args.params as string[])[0]];
      if (value instanceof Error) throw value.message;
      return value === undefined ? [] : [{ value }];
    }
    return emptyLedger(call);
  });
}

function mountJobs(lock: () => Promise<void>) {
  const context = { memberId: null, setMemberId: () => {}, theme: "light", setTheme: () => {}, lock } as AppContextValue;
  render(
    <QueryClientProvider client={new QueryClient()}>
      <AppContext.Provider value={context}>
        <BackgroundJobs />
      </AppContext.Provider>
    </QueryClientProvider>,
  );
}

const marketCalls = () => bridge.calls.filter((call) => call.command.startsWith("market_"));

describe("BackgroundJobs", () => {
  it("still locks when refresh_minutes cannot be read, and runs no price job", async () => {
    ledgerWithSettings({ refresh_minutes: new Error("state poisoned"), autolock_minutes: "2" });
    const lock = vi.fn(async () => undefined);
    mountJobs(lock);
    await vi.advanceTimersByTimeAsync(2 * MINUTE + 15_000);
    expect(lock).toHaveBeenCalledTimes(1);
    expect(marketCalls()).toEqual([]);
  });

  it("locks after 10 minutes when autolock_minutes cannot be read", async () => {
    ledgerWithSettings({ refresh_minutes: new Error("state poisoned"), autolock_minutes: new Error("state poisoned") });
    const lock = vi.fn(async () => undefined);
    mountJobs(lock);
    await vi.advanceTimersByTimeAsync(10 * MINUTE);
    expect(lock).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(15_000);
    expect(lock).toHaveBeenCalledTimes(1);
  });

  it("stops locking once unmounted", async () => {
    ledgerWithSettings({ autolock_minutes: "1" });
    const lock = vi.fn(async () => undefined);
    mountJobs(lock);
    await vi.advanceTimersByTimeAsync(1_000);
    cleanup();
    await vi.advanceTimersByTimeAsync(5 * MINUTE);
    expect(lock).not.toHaveBeenCalled();
  });
});
