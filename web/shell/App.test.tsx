// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter, useLocation } from "react-router";
import { Text } from "recharts";
import { afterEach, describe, expect, it } from "vitest";
import { type RecordedCall, type RecordingBridge, emptyLedger, installRecordingBridge } from "../data/testing/recordingBridge";
import { ToastProvider } from "../ui";
import { App } from "./App";

let bridge: RecordingBridge | null = null;

afterEach(() => {
  cleanup();
  bridge?.uninstall();
  bridge = null;
  localStorage.clear();
});

function ShownPath() {
  return <output aria-label="path">{useLocation().pathname}</output>;
}

function renderApp(path = "/") {
  render(
    <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
      <ToastProvider>
        <MemoryRouter initialEntries={[path]}>
          <App />
          <ShownPath />
        </MemoryRouter>
      </ToastProvider>
    </QueryClientProvider>,
  );
}

const isAutolockRead = (call: RecordedCall) => call.command === "db_query" && (call.args.params as unknown[] | undefined)?.[0] === "autolock_minutes";

/** An empty ledger whose first run was finished: the family step wrote the auto-lock. */
function finishedFirstRun(call: RecordedCall): unknown {
  return isAutolockRead(call) ? [{ value: "10" }] : emptyLedger(call);
}

/** A ledger that is unlocked until vault_lock is called. */
function unlockedLedger(respond: (call: RecordedCall) => unknown = finishedFirstRun) {
  let unlocked = true;
  bridge = installRecordingBridge((call) => {
    if (call.command === "vault_status") return { exists: true, unlocked, data_dir: "/data" };
    if (call.command === "vault_lock") unlocked = false;
    if (call.command === "drive_status") return { connected: false, built_in: true, account: null, auto: false, busy: false, last_ok_at: null, last_error: null, pending: false, access_removed: false };
    return respond(call);
  });
}

const commands = () => bridge!.calls.map((call) => call.command);

// The dashboard of an empty ledger as the page stores it.
const storedEmptyDashboard = {
  p: {
    asOf: "2026-12-15",
    memberId: null,
    positions: [],
    manual: [],
    closedManual: [],
    totals: { assets: 0, liabilities: 0, netWorth: 0, invested: 0, marketValue: 0, marketInvested: 0, dayChange: 0, xirr: null, lifeCover: 0, lifePolicies: 0, healthCover: 0 },
    allocation: [],
    byMember: [],
    events: [],
    checks: [],
    completeness: 0,
    change: null,
    goldPerGram: null,
    pricesUpdatedAt: null,
    refreshIssues: null,
    lastPriceDate: null,
    dayByBucket: {},
    staleCount: 0,
  },
  settings: {},
  excluded: [],
  wealth: {},
  groups: [],
  growth: [],
  returns: { rows: [], counts: "" },
  month: null,
  next12: null,
};

describe("App", () => {
  it("shows the outside-the-shell notice without a bridge", () => {
    renderApp();
    expect(screen.getByText("Corvane runs as a desktop app")).toBeTruthy();
    expect(screen.getByRole("img", { name: "Corvane" })).toBeTruthy();
  });

  it("asks vault_status once and shows the unlock step for a locked ledger", async () => {
    bridge = installRecordingBridge((call) =>
      call.command === "vault_status" ? { exists: true, unlocked: false, data_dir: "/data" } : null,
    );
    renderApp();
    expect(screen.getByText("Loading…")).toBeTruthy();
    expect(await screen.findByRole("heading", { name: "Welcome back" })).toBeTruthy();
    expect(commands()).toEqual(["vault_status"]);
  });

  it("treats a failed vault_status as no ledger", async () => {
    bridge = installRecordingBridge(() => {
      throw "state poisoned";
    });
    renderApp();
    expect(await screen.findByRole("heading", { name: "Set up your family ledger" })).toBeTruthy();
  });

  it("shows the frame when unlocked, and Lock now empties the cache and returns to the unlock step", async () => {
    unlockedLedger();
    renderApp();
    expect(await screen.findByText("Encrypted on this device")).toBeTruthy();
    expect(await screen.findByText("Backup · never")).toBeTruthy();
    expect(screen.getByText("Prices · not fetched")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Lock now" }));
    expect(await screen.findByRole("heading", { name: "Welcome back" })).toBeTruthy();
    expect(commands().filter((command) => command.startsWith("vault_"))).toEqual(["vault_status", "vault_lock", "vault_status"]);
  });

  it("leaves no figure the chart library measured in the page once locked", async () => {
    unlockedLedger();
    renderApp();
    // A label the chart library measures makes its span under <body>; the
    // span keeps the last text measured, a tick's figure as the review found it.
    const label = render(
      <svg>
        <Text width={120}>−₹50 L</Text>
      </svg>,
    );
    const measuring = () => document.getElementById("recharts_measurement_span");
    expect(measuring()?.parentElement).toBe(document.body);
    label.unmount();
    measuring()!.textContent = "−₹50 L";
    fireEvent.click(await screen.findByRole("button", { name: "Lock now" }));
    expect(await screen.findByRole("heading", { name: "Welcome back" })).toBeTruthy();
    await waitFor(() => expect(measuring()).toBeNull());
    expect(document.body.textContent).not.toContain("₹");
  });

  it("asks for the ledger's reads as soon as vault_unlock answers, and opens the frame once they and the status have answered", async () => {
    let unlocked = false;
    let answerStatus: () => void = () => undefined;
    const heldHistory: (() => void)[] = [];
    bridge = installRecordingBridge((call) => {
      if (call.command === "vault_unlock") unlocked = true;
      if (call.command === "db_query" && (call.args.sql as string).includes("FROM history")) return new Promise((resolve) => heldHistory.push(() => resolve([])));
      if (call.command !== "vault_status") return finishedFirstRun(call);
      const status = { exists: true, unlocked, data_dir: "/data" };
      return unlocked ? new Promise((resolve) => (answerStatus = () => resolve(status))) : status;
    });
    renderApp();
    fireEvent.change(await screen.findByLabelText("Master password"), { target: { value: "correct horse" } });
    fireEvent.click(screen.getByRole("button", { name: "Unlock" }));
    const sqlAsked = () => bridge!.calls.filter((call) => call.command === "db_query").map((call) => call.args.sql as string);
    // The portfolio's reads, the tracks' history and the month's SIP plans, all before the gate knows the vault is open.
    await waitFor(() => {
      expect(sqlAsked().some((sql) => sql.includes("FROM transactions"))).toBe(true);
      expect(sqlAsked().some((sql) => sql.includes("FROM history"))).toBe(true);
      expect(sqlAsked().some((sql) => sql.includes("FROM sips"))).toBe(true);
    });
    expect(screen.queryByRole("navigation", { name: "Main" })).toBeNull();
    answerStatus();
    // The dashboard's tracks still wait for their history: the page is not drawn half loaded, and Unlock stays busy.
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(screen.queryByRole("navigation", { name: "Main" })).toBeNull();
    expect(screen.getByRole("button", { name: "Unlock" }).getAttribute("aria-busy")).toBe("true");
    for (const answer of heldHistory) answer();
    expect(await screen.findByRole("navigation", { name: "Main" })).toBeTruthy();
  });

  it("with a current stored dashboard, opens the frame and draws it once the members and the stored view answered, the ledger's read still under way", async () => {
    let unlocked = false;
    bridge = installRecordingBridge((call) => {
      if (call.command === "vault_unlock") unlocked = true;
      if (call.command === "vault_status") return { exists: true, unlocked, data_dir: "/data" };
      const sql = call.command === "db_query" ? (call.args.sql as string) : "";
      if (sql.includes("JOIN dashboard_cache")) return [{ figures: JSON.stringify(storedEmptyDashboard) }];
      // The computation behind the drawn page never gets its transactions.
      if (sql.includes("FROM transactions")) return new Promise(() => undefined);
      return finishedFirstRun(call);
    });
    renderApp();
    fireEvent.change(await screen.findByLabelText("Master password"), { target: { value: "correct horse" } });
    fireEvent.click(screen.getByRole("button", { name: "Unlock" }));
    expect(await screen.findByRole("navigation", { name: "Main" })).toBeTruthy();
    expect(await screen.findByText("Your ledger is empty")).toBeTruthy();
    // The portfolio's read went out behind the drawn page.
    await waitFor(() => expect(bridge!.calls.some((call) => String(call.args.sql ?? "").includes("FROM transactions"))).toBe(true));
  });

  it("stays unlocked when vault_lock fails", async () => {
    unlockedLedger((call) => {
      if (call.command === "vault_lock") throw "state poisoned";
      return finishedFirstRun(call);
    });
    renderApp();
    fireEvent.click(await screen.findByRole("button", { name: "Lock now" }));
    expect(await screen.findByText("state poisoned")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Lock now" })).toBeTruthy();
  });

  it("resumes a first run left before its family step at that step, and opens the app once the step is done", async () => {
    let finished = false;
    unlockedLedger((call) => {
      if (call.command === "db_batch") finished = true;
      return finished ? finishedFirstRun(call) : emptyLedger(call);
    });
    renderApp("/settings");
    expect(await screen.findByRole("heading", { name: "Who's in the family?" })).toBeTruthy();
    expect(screen.queryByRole("navigation", { name: "Main" })).toBeNull();
    fireEvent.change(screen.getByLabelText("Your name"), { target: { value: "Asha Rao" } });
    fireEvent.click(screen.getByRole("button", { name: "Open my ledger" }));
    expect(await screen.findByRole("navigation", { name: "Main" })).toBeTruthy();
    const batch = bridge!.calls.find((call) => call.command === "db_batch")!;
    expect(JSON.stringify(batch.args)).toContain("Asha Rao");
  });

  // Only where each path lands: the pages behind them are their own areas' tests.
  it.each([
    ["/fixed/nps/5", "/fixed/5"],
    ["/no/such/page", "/"],
    ["/investments/12-3", "/investments/12-3"],
    ["/settings", "/settings"],
    ["/Settings", "/"],
    ["/INVESTMENTS/12-3", "/"],
    ["/fixed/NPS/5", "/"],
  ])("%s lands on %s", async (path, landed) => {
    unlockedLedger();
    renderApp(path);
    await waitFor(() => expect(screen.getByLabelText("path").textContent).toBe(landed));
    expect(await screen.findByRole("navigation", { name: "Main" })).toBeTruthy();
  });
});
