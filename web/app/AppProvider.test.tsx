// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { getDateFormat } from "../format";
import { type RecordingBridge, emptyLedger, installRecordingBridge } from "../data/testing/recordingBridge";
import { type AppContextValue, useAppContext } from "./AppContext";
import { AppProvider } from "./AppProvider";

let bridge: RecordingBridge;
afterEach(() => {
  cleanup();
  bridge.uninstall();
  localStorage.clear();
  document.documentElement.classList.remove("dark");
});

function mount(): { current: () => AppContextValue } {
  let seen: AppContextValue | null = null;
  function Probe() {
    seen = useAppContext();
    return null;
  }
  render(
    <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
      <AppProvider onLock={async () => undefined}>
        <Probe />
      </AppProvider>
    </QueryClientProvider>,
  );
  return { current: () => seen! };
}

describe("AppProvider", () => {
  it("starts from the stored choices, writes each change at once, and never writes the former keys", async () => {
    bridge = installRecordingBridge(emptyLedger);
    localStorage.setItem("nolt.member", "3");
    localStorage.setItem("nolt.theme", "dark");
    const context = mount();
    expect(context.current().memberId).toBe(3);
    expect(context.current().theme).toBe("dark");
    expect(document.documentElement.classList.contains("dark")).toBe(true);
    expect(localStorage.getItem("corvane.member")).toBeNull();

    act(() => context.current().setTheme("light"));
    act(() => context.current().setMemberId(null));
    expect(localStorage.getItem("corvane.theme")).toBe("light");
    expect(localStorage.getItem("corvane.member")).toBe("");
    expect(document.documentElement.classList.contains("dark")).toBe(false);
    expect([localStorage.getItem("nolt.member"), localStorage.getItem("nolt.theme")]).toEqual(["3", "dark"]);
  });

  it("hands the stored date format to the format store once, and shrugs off a failed read", async () => {
    bridge = installRecordingBridge((call) =>
      call.command === "db_query" && (call.args.params as string[])[0] === "date_format" ? [{ value: "yyyy-mm-dd" }] : emptyLedger(call),
    );
    mount();
    await vi.waitFor(() => expect(getDateFormat()).toBe("yyyy-mm-dd"));
    cleanup();
    bridge.uninstall();
    bridge = installRecordingBridge(() => {
      throw "locked";
    });
    mount();
    await new Promise((done) => setTimeout(done, 10));
    expect(getDateFormat()).toBe("yyyy-mm-dd");
  });

  it("falls back to the whole family, and forgets the choice, once the members show the selected one is gone", async () => {
    bridge = installRecordingBridge((call) =>
      call.command === "db_query" && String(call.args.sql).includes("FROM members") ? [{ id: 2, name: "Asha", sort: 0 }] : emptyLedger(call),
    );
    localStorage.setItem("corvane.member", "7");
    const context = mount();
    expect(context.current().memberId).toBe(7);
    await vi.waitFor(() => expect(context.current().memberId).toBeNull());
    expect(localStorage.getItem("corvane.member")).toBe("");
  });
});
