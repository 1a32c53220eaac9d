// Runs page code against the real native core: starts the development host
// on a fresh data folder, installs a bridge that sends every command to it
// over loopback, and (unless asked not to) creates a vault so that the
// ledger is open.
//
// The binary is $CORVANE_DEVHOST or build/corvane-devhost, both relative to
// the repository root. A missing binary is a failure, not a skip: CI builds
// it before running the page tests.
import { spawn, type ChildProcess } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, beforeEach } from "vitest";
import type { Bridge } from "../ipc";
import { installBridge } from "./installBridge";

// Not `new URL(…, import.meta.url)`: the bundler rewrites that form into a
// page address in tests that draw the page (a browser stand-in).
const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

/** The master password of the vault that `startDevhost` creates. */
export const DEVHOST_PASSWORD = "correct horse battery staple";

export type DevhostOptions = {
  /** Service base URLs by endpoint name, pointing at loopback fakes. */
  endpoints?: Record<string, string>;
  /** false: leave the data folder without a ledger (for the first-run screens). */
  createVault?: boolean;
};

export type Devhost = {
  dataDir: string;
  /** The recovery key of the vault created at start, or null without one. */
  recoveryKey: string | null;
  /** Sends one command, as the installed bridge does. */
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Sends one command already written as the bridge's JSON text ({"cmd", "args"}): the host alone, without the writing. */
  invokeWritten(text: string | Buffer): Promise<unknown>;
  /** Queues what the next file dialogs answer, oldest first: a path, or null for cancelled. */
  queueDialogAnswers(answers: (string | null)[]): Promise<void>;
  /** What the commands handed to the system opener so far (files and URLs). */
  opened(): Promise<unknown>;
  /** Stops the host, takes the bridge away and removes the data folder. */
  stop(): Promise<void>;
};

export function devhostBinary(): string {
  const binary = resolve(repoRoot, process.env.CORVANE_DEVHOST || "build/corvane-devhost");
  if (!existsSync(binary)) {
    throw new Error(
      `The development host is not built: ${binary} does not exist. ` +
        "Build it with `ninja -C build corvane-devhost`, or point CORVANE_DEVHOST at a built one.",
    );
  }
  return binary;
}

export async function startDevhost(options: DevhostOptions = {}): Promise<Devhost> {
  const binary = devhostBinary();
  const dataDir = await mkdtemp(join(tmpdir(), "corvane-devhost-"));
  const args = ["--data-dir", dataDir, "--port", "0"];
  for (const [name, url] of Object.entries(options.endpoints ?? {})) args.push("--endpoint", `${name}=${url}`);
  const child = spawn(binary, args, { stdio: ["ignore", "pipe", "pipe"] });
  const stderr: string[] = [];
  child.stderr?.setEncoding("utf8").on("data", (text: string) => stderr.push(text));

  let address: HostAddress;
  try {
    address = await listeningAddress(child, stderr);
  } catch (error) {
    await stopChild(child);
    await rm(dataDir, { recursive: true, force: true });
    throw error;
  }

  const host = (method: "GET" | "POST", path: string, body?: unknown) => hostRequest(address, method, path, body);
  const bridge = hostBridge(address);
  const call = (cmd: string, args: Record<string, unknown> = {}) => bridge.invoke(cmd, args);
  const uninstall = installBridge(bridge);
  const stop = async () => {
    uninstall();
    await stopChild(child);
    await rm(dataDir, { recursive: true, force: true });
  };

  try {
    const recoveryKey = options.createVault === false ? null : ((await call("vault_create", { password: DEVHOST_PASSWORD })) as string);
    return {
      dataDir,
      recoveryKey,
      invoke: call,
      invokeWritten: (text) => sendToHost(address, "POST", "/ipc", text),
      queueDialogAnswers: async (answers) => {
        await host("POST", "/test/dialog-answers", { answers });
      },
      opened: () => host("GET", "/test/opened"),
      stop,
    };
  } catch (error) {
    await stop();
    throw new Error(`The development host could not create a vault: ${String(error)}`);
  }
}

/**
 * One host for the calling test file: started before its tests, stopped after
 * them. The returned function gives the running host inside a test.
 *
 * The start is awaited before each test, so a host that cannot start fails
 * every test with its reason rather than leaving them skipped.
 */
export function useDevhost(options: DevhostOptions = {}): () => Devhost {
  let starting: Promise<Devhost> | undefined;
  let host: Devhost | undefined;
  beforeAll(() => {
    starting = startDevhost(options);
    starting.catch(() => {}); // reported by each test instead
  });
  beforeEach(async () => {
    host = await starting;
  });
  afterAll(async () => {
    await (await starting?.catch(() => undefined))?.stop();
  });
  return () => host!;
}

/** Where a running host listens: its base URL and the run's token. */
export type HostAddress = { base: URL; token: string };

/** A bridge that carries every command and dialog to the host, as the page's bridge script does. */
export function hostBridge(address: HostAddress): Bridge {
  const post = (path: string, body: unknown) => hostRequest(address, "POST", path, body);
  return {
    invoke: (cmd, args = {}) => post("/ipc", { cmd, args }),
    openDialog: (dialog) => post("/dialog", { kind: "openDialog", options: dialog }) as Promise<string | null>,
    saveDialog: (dialog) => post("/dialog", { kind: "saveDialog", options: dialog }) as Promise<string | null>,
  };
}

// The first line of standard output names the address and its token.
function listeningAddress(child: ChildProcess, stderr: string[]): Promise<HostAddress> {
  return new Promise((resolveAddress, reject) => {
    const lines = createInterface({ input: child.stdout! });
    const fail = (why: string) => {
      lines.close();
      reject(new Error(`${why}${stderr.length ? `; it wrote: ${stderr.join("").trim()}` : ""}`));
    };
    lines.once("line", (line) => {
      lines.close();
      // Keep draining, or a chatty host would block once the pipe is full.
      child.stdout!.resume();
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+\/)\?token=(\S+)/.exec(line);
      if (match) resolveAddress({ base: new URL(match[1]), token: decodeURIComponent(match[2]) });
      else fail(`The development host started with an unexpected first line: ${JSON.stringify(line)}`);
    });
    child.once("error", (error) => fail(`The development host could not start: ${error.message}`));
    child.once("exit", (code, signal) => fail(`The development host exited at start (code ${code}, signal ${signal})`));
  });
}

/**
 * One authorised request to the host; resolves with the answer's `ok` value
 * and rejects with its bare error text, as the shell's bridge does.
 */
// node:http rather than fetch: a DOM test environment replaces fetch with one
// that applies browser rules to loopback calls. A connection of its own for
// each request: a kept-alive one can be closed by the host's idle timeout at
// the moment the next request goes out on it, which a loaded machine turns
// into a "socket hang up" now and then.
export function hostRequest(address: HostAddress, method: "GET" | "POST", path: string, body?: unknown): Promise<unknown> {
  return sendToHost(address, method, path, body === undefined ? "" : JSON.stringify(body));
}

/** One authorised request whose body is already JSON text; answers as `hostRequest`. */
export function sendToHost(address: HostAddress, method: "GET" | "POST", path: string, text: string | Buffer): Promise<unknown> {
  return new Promise((resolveAnswer, reject) => {
    const outgoing = request(
      new URL(path, address.base),
      {
        method,
        agent: false,
        headers: {
          Authorization: `Bearer ${address.token}`,
          "Content-Type": "application/json",
          "Content-Length": Buffer.byteLength(text),
        },
      },
      (response) => {
        // Decoded once at the end: a portfolio read answers megabytes, and
        // decoding each chunk into a growing string took longer than the parse.
        const chunks: Buffer[] = [];
        response.on("data", (chunk: Buffer) => chunks.push(chunk));
        response.on("end", () => {
          const reply = Buffer.concat(chunks).toString("utf8");
          let answer: { ok?: unknown; error?: unknown };
          try {
            answer = JSON.parse(reply);
          } catch {
            reject(`The development host answered ${path} with HTTP ${response.statusCode}: ${reply}`);
            return;
          }
          // Like the shell: a failure is the bare error text.
          if ("error" in answer) reject(answer.error);
          else resolveAnswer(answer.ok);
        });
      },
    );
    outgoing.on("error", (error) => reject(`The development host could not be reached: ${error.message}`));
    outgoing.end(text);
  });
}

async function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((done) => child.once("exit", done));
  child.kill("SIGTERM");
  await exited;
}
