// The development host as a process, for tests that point a browser at it.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { devhostBinary } from "./paths";
import { start, stop, waitFor, type Started } from "./processes";

export type RunningDevhost = {
  dataDir: string;
  /** The page's address with the token, as the host printed it. */
  url: string;
  token: string;
  stop(): Promise<void>;
};

const LISTENING = /^corvane-devhost listening on (http:\/\/127\.0\.0\.1:\d+\/\?token=([0-9a-f]+))$/m;

export async function startDevhost(): Promise<RunningDevhost> {
  const dataDir = await mkdtemp(join(tmpdir(), "corvane-e2e-"));
  // CORVANE_PAGE_DIR serves a page build from that folder instead of the
  // embedded one, so a changed page is tested without relinking the host.
  const pageDir = process.env.CORVANE_PAGE_DIR;
  const host: Started = start(devhostBinary(), [
    "--data-dir", dataDir, "--port", "0", ...(pageDir ? ["--page-dir", pageDir] : []),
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
    return { dataDir, url: match[1], token: match[2], stop: close };
  } catch (error) {
    await close();
    throw error;
  }
}
