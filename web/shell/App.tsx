import { useEffect, useState } from "react";
import { api } from "./data/api";
import { inShell } from "./data/ipc";
import type { VaultStatus } from "./data/nativeTypes";
import { BrandMark } from "./BrandMark";
import { OutsideShellNotice } from "./OutsideShellNotice";

// A failed status call reads as "no ledger", which leads to the first-run screens.
const NO_LEDGER: VaultStatus = { exists: false, unlocked: false, data_dir: "" };

function ledgerState(status: VaultStatus): string {
  if (status.unlocked) return "Ledger open";
  return status.exists ? "Ledger locked" : "No ledger yet";
}

function VaultStatusPanel({ status }: { status: VaultStatus }) {
  return (
    <main className="flex h-full flex-col items-center justify-center gap-3 p-8 text-center">
      <BrandMark height={30} />
      <p className="text-lg font-semibold">{ledgerState(status)}</p>
      <p className="text-sm text-neutral-500 dark:text-neutral-400">
        Data folder <span className="font-mono">{status.data_dir || "unknown"}</span>
      </p>
    </main>
  );
}

function VaultGate() {
  const [status, setStatus] = useState<VaultStatus | null>(null);
  useEffect(() => {
    let current = true;
    api.status().then(
      (answer) => current && setStatus(answer),
      () => current && setStatus(NO_LEDGER),
    );
    return () => {
      current = false;
    };
  }, []);
  if (!status) return <p className="p-8 text-sm text-neutral-500">Loading</p>;
  return <VaultStatusPanel status={status} />;
}

export function App() {
  if (!inShell()) return <OutsideShellNotice />;
  return <VaultGate />;
}
