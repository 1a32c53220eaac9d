// The development host serving a data folder, found in /proc.
import { readFileSync, readdirSync } from "node:fs";

/** The pid of the process whose command line names `dataDir`, or null. */
export function hostProcess(dataDir: string): string | null {
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      if (readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(dataDir)) return pid;
    } catch {
      // The process ended while being read.
    }
  }
  return null;
}
