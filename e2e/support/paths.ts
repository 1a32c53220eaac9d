// Where the browser tests find the built programs and put their artifacts.
// Every path is relative to the repository root unless given absolute.
import { existsSync, mkdirSync } from "node:fs";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";

const repoRoot = fileURLToPath(new URL("../..", import.meta.url));

function builtProgram(variable: string, fallback: string): string {
  const path = resolve(repoRoot, process.env[variable] || fallback);
  if (!existsSync(path)) {
    throw new Error(`${path} is not built; build it, or point ${variable} at a built one.`);
  }
  return path;
}

/** The desktop app: $CORVANE_APP or build/corvane. */
export const appBinary = () => builtProgram("CORVANE_APP", "build/corvane");

/** The development host: $CORVANE_DEVHOST or build/corvane-devhost. */
export const devhostBinary = () => builtProgram("CORVANE_DEVHOST", "build/corvane-devhost");

/** Screenshots and logs that a run keeps: $CORVANE_REPORT_DIR or build/test-reports. */
export function reportPath(name: string): string {
  const dir = resolve(repoRoot, process.env.CORVANE_REPORT_DIR || "build/test-reports");
  mkdirSync(dir, { recursive: true });
  return resolve(dir, name);
}
