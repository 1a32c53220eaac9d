import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useState } from "react";
import { Loading } from "../ui";
import { VaultScreen } from "../vault";
import { AppProvider } from "../app";
import { api } from "../data/api";
import { inShell } from "../data/ipc";
import type { VaultStatus } from "../data/nativeTypes";
import { BackgroundJobs } from "./jobs";
import { AppLayout } from "./layout";
import { lockFunction } from "./lockFunction";
import { OutsideShellNotice } from "./OutsideShellNotice";
import { AppRoutes } from "./routes";

// A failed status call reads as "no ledger", which leads to the first-run screens.
const NO_LEDGER: VaultStatus = { exists: false, unlocked: false, data_dir: "" };

/** Shows the vault screens until the ledger is unlocked, then the app. */
function VaultGate() {
  const [status, setStatus] = useState<VaultStatus | null>(null);
  const client = useQueryClient();
  const readStatus = useCallback(
    () =>
      api.status().then(
        (answer) => setStatus(answer),
        () => setStatus(NO_LEDGER),
      ),
    [],
  );
  useEffect(() => {
    void readStatus();
  }, [readStatus]);
  const lock = useMemo(
    () => lockFunction({ lockVault: api.lock, clearCache: () => client.clear(), readStatus }),
    [client, readStatus],
  );

  if (!status) return <Loading />;
  if (!status.unlocked) return <VaultScreen exists={status.exists} onUnlocked={() => void readStatus()} />;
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
