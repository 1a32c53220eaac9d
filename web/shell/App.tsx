import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useState } from "react";
import { useLocation } from "react-router";
import { Loading } from "../ui";
import { type LedgerSetup, readLedgerSetup, resumeStep, VaultScreen } from "../vault";
import { AppProvider, releaseLedgerReads } from "../app";
import { api } from "../data/api";
import { inShell } from "../data/ipc";
import type { VaultStatus } from "../data/nativeTypes";
import { removeChartTraces } from "./chartTraces";
import { BackgroundJobs } from "./jobs";
import { AppLayout } from "./layout";
import { lockFunction } from "./lockFunction";
import { OutsideShellNotice } from "./OutsideShellNotice";
import { AppRoutes } from "./routes";
import { startLedgerReads } from "./unlockReads";

// A failed status call reads as "no ledger", which leads to the first-run screens.
const NO_LEDGER: VaultStatus = { exists: false, unlocked: false, data_dir: "" };

// The vault's status, and for an unlocked ledger whether its first run is finished.
type Gate = { status: VaultStatus; setup: LedgerSetup | null };

/** Shows the vault screens until the ledger is unlocked and its first run finished, then the app. */
function VaultGate() {
  const [gate, setGate] = useState<Gate | null>(null);
  const client = useQueryClient();
  const { pathname } = useLocation();
  // `setupRead`: the set-up reads already under way, begun beside the status
  // check; `pageReads`: the first page's reads, which the gate waits for, so
  // that the frame and the page are drawn once with their figures rather
  // than loading, then drawn again as each read answers.
  const readStatus = useCallback(async (setupRead?: Promise<LedgerSetup | null>, pageReads?: Promise<void>) => {
    const [status] = await Promise.all([api.status().catch(() => NO_LEDGER), pageReads]);
    setGate({ status, setup: status.unlocked ? await (setupRead ?? readLedgerSetup()) : null });
  }, []);
  useEffect(() => {
    void readStatus();
  }, [readStatus]);
  // Once the app's tree is gone, so that no chart measures again after it.
  const locked = gate !== null && !gate.status.unlocked;
  useEffect(() => {
    if (locked) removeChartTraces(document);
  }, [locked]);
  // Reads held while a stored dashboard is drawn go out once its frame is
  // painted: a timer set in the frame's callback runs after that paint.
  const unlocked = gate?.status.unlocked === true;
  useEffect(() => {
    if (unlocked) requestAnimationFrame(() => setTimeout(() => releaseLedgerReads(client)));
  }, [unlocked, client]);
  const lock = useMemo(
    () => lockFunction({ lockVault: api.lock, clearCache: () => client.clear(), readStatus }),
    [client, readStatus],
  );

  if (!gate) return <Loading />;
  const { status, setup } = gate;
  if (!status.unlocked) {
    const enter = () => readStatus(readLedgerSetup(), startLedgerReads(client, pathname));
    return <VaultScreen exists={status.exists} onUnlocked={enter} />;
  }
  if (setup && resumeStep(setup) === "family") {
    // What was read at unlock predates the family: the pages read it again.
    const enter = () => {
      client.removeQueries();
      return readStatus();
    };
    return <VaultScreen key="family" exists startAt="family" onUnlocked={enter} />;
  }
  return (
    <AppProvider onLock={lock}>
      <BackgroundJobs />
      <AppLayout>
        <AppRoutes />
      </AppLayout>
    </AppProvider>
  );
}

export function App() {
  if (!inShell()) return <OutsideShellNotice />;
  return <VaultGate />;
}
