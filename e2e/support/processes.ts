// Child processes of a browser test, each stopped when the test file ends.
import { spawn, type ChildProcess, type SpawnOptions } from "node:child_process";
import { createServer } from "node:net";
import { WAIT_MS } from "./deadline";

export type Started = { child: ChildProcess; output: () => string };

/**
 * Starts `command` as the leader of a process group of its own, keeping what
 * it writes for failure messages. What it starts in turn (a window's WebKit
 * processes, a session bus and the accessibility bus it activates) joins
 * that group, so `stop` ends them all.
 */
export function start(command: string, args: string[], options: SpawnOptions = {}): Started {
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"], detached: true, ...options });
  let output = "";
  child.stdout?.setEncoding("utf8").on("data", (text: string) => (output += text));
  child.stderr?.setEncoding("utf8").on("data", (text: string) => (output += text));
  return { child, output: () => output };
}

/** Ends `child` and everything left in its process group, waiting until none is left. */
export async function stop(child: ChildProcess | undefined): Promise<void> {
  if (!child?.pid) return;
  const group = -child.pid;
  if (child.exitCode === null && child.signalCode === null) {
    const exited = new Promise((done) => child.once("exit", done));
    signal(group, "SIGTERM");
    await exited;
  }
  // A bus daemon outlives the session that started it unless told to go.
  signal(group, "SIGTERM");
  for (const end = Date.now() + 5_000; groupAlive(group) && Date.now() < end; ) await pause(50);
  signal(group, "SIGKILL");
  while (groupAlive(group)) await pause(50);
}

function signal(group: number, name: NodeJS.Signals): void {
  try {
    process.kill(group, name);
  } catch {
    // The group is already empty.
  }
}

function groupAlive(group: number): boolean {
  try {
    process.kill(group, 0);
    return true;
  } catch {
    return false;
  }
}

const pause = (ms: number) => new Promise((done) => setTimeout(done, ms));

/** A loopback port that was free a moment ago. */
export function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() => (typeof address === "object" && address ? resolve(address.port) : reject(new Error("no port"))));
    });
  });
}

/** Calls `probe` until it answers something other than undefined, or fails at the suite's deadline. */
export async function waitFor<T>(what: string, probe: () => Promise<T | undefined>): Promise<T> {
  let last: unknown;
  for (const end = Date.now() + WAIT_MS; Date.now() < end; ) {
    try {
      const value = await probe();
      if (value !== undefined) return value;
    } catch (error) {
      last = error;
    }
    await pause(100);
  }
  throw new Error(`Gave up waiting for ${what}${last ? `: ${String(last)}` : ""}`);
}
