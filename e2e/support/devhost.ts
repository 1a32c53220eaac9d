// The development host as a process, for tests that point a browser at it.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { hostRequest, type HostAddress } from "../../web/data/testing/devhost";
import { devhostBinary } from "./paths";
import { start, stop, waitFor, type Started } from "./processes";

export type RunningDevhost = {
  dataDir: string;
  /** The host's process id. */
  pid: number;
  /** The page's address with the token, as the host printed it. */
  url: string;
  token: string;
  /** Where it listens, for a node-side bridge (web/data/testing/devhost.ts's `hostBridge`). */
  address: HostAddress;
  /** Sends one command through /ipc; rejects with the command's error text. */
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Queues what the page's next file dialogs answer, oldest first: a path, or null for cancelled. */
  queueDialogAnswers(answers: (string | null)[]): Promise<void>;
  /** What the commands handed to the system opener so far (files and URLs); the host opens nothing. */
  opened(): Promise<string[]>;
  /** Null while the host runs; once it has ended on its own, how it ended and the end of what it wrote. */
  ended(): string | null;
  stop(): Promise<void>;
};

export type DevhostOptions = {
  /** Service base URLs by endpoint name (`--endpoint NAME=URL`), e.g. a fake market's `endpoints`. */
  endpoints?: Record<string, string>;
};

const LISTENING = /^corvane-devhost listening on (http:\/\/127\.0\.0\.1:\d+\/\?token=([0-9a-f]+))$/m;

export async function startDevhost(options: DevhostOptions = {}): Promise<RunningDevhost> {
  const dataDir = await mkdtemp(join(tmpdir(), "corvane-e2e-"));
  // CORVANE_PAGE_DIR serves a page build from that folder instead of the
  // embedded one, so a changed page is tested without relinking the host.
  const pageDir = process.env.CORVANE_PAGE_DIR;
  const host: Started = start(devhostBinary(), [
    "--data-dir", dataDir, "--port", "0", ...(pageDir ? ["--page-dir", pageDir] : []),
    ...Object.entries(options.endpoints ?? {}).flatMap(([name, url]) => ["--endpoint", `${name}=${url}`]),
  ]);
  const close = async () => {
    await stop(host.child);
    await rm(dataDir, { recursive: true, force: true });
  };
  try {
    const match = await waitFor("the development host's first line", async () => {
      if (host.child.exitCode !== null) throw new Error(`it exited: ${host.output()}`);
      return LISTENING.exec(host.output()) ?? undefined;
    });
    const address = { base: new URL(match[1]), token: match[2] };
    const invoke = (command: string, args: Record<string, unknown> = {}) =>
      hostRequest(address, "POST", "/ipc", { cmd: command, args });
    const queueDialogAnswers = async (answers: (string | null)[]) => {
      await hostRequest(address, "POST", "/test/dialog-answers", { answers });
    };
    const opened = () => hostRequest(address, "GET", "/test/opened") as Promise<string[]>;
    let stopping = false;
    const ended = () => {
      const { exitCode, signalCode } = host.child;
      if (stopping || (exitCode === null && signalCode === null)) return null;
      return `the development host ended (${signalCode ?? `exit code ${exitCode}`}); its last output:\n${host.output().slice(-2000)}`;
    };
    const stopOnPurpose = () => {
      stopping = true;
      return close();
    };
    return { dataDir, pid: host.child.pid ?? 0, url: match[1], token: match[2], address, invoke, queueDialogAnswers, opened, ended, stop: stopOnPurpose };
  } catch (error) {
    await close();
    throw error;
  }
}
