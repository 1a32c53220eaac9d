// Debian's Chromium driven through its DevTools protocol alone, for timing a
// page as a user meets it. Playwright records every response of the page
// for its network events, which copies the portfolio's 16 MB answer once
// more and doubled its download; here only the page's own script runs.
// Needs node's WebSocket (`--experimental-websocket` on node 20, set in the
// benchmarks' config).
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";

export type ChromiumPage = {
  /** The value of a script run in the page; a promise it returns is waited for. */
  evaluate<T>(expression: string): Promise<T>;
  /** Types text into the focused field, as a keyboard would. */
  type(text: string): Promise<void>;
  /** Opens the address and waits until its document has loaded. */
  navigate(url: string): Promise<void>;
  close(): Promise<void>;
};

type Reply = { id: number; result?: { result?: { value?: unknown }; exceptionDetails?: { text: string; exception?: { description?: string } } }; error?: { message: string } };

/** The DevTools address Chromium prints on its standard error once it listens. */
function devtoolsAddress(stderr: NodeJS.ReadableStream): Promise<string> {
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: stderr });
    const timer = setTimeout(() => reject(new Error("Chromium did not open its DevTools port within 30 s")), 30_000);
    lines.on("line", (line) => {
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(line);
      if (!found) return;
      clearTimeout(timer);
      lines.removeAllListeners("line");
      resolve(found[1]);
    });
  });
}

export async function openChromiumPage(width: number, height: number): Promise<ChromiumPage> {
  const profile = await mkdtemp(join(tmpdir(), "corvane-bench-chromium-"));
  const chromium = spawn(
    "/usr/bin/chromium",
    ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", `--window-size=${width},${height}`, "--remote-debugging-port=0",
      `--user-data-dir=${profile}`, "about:blank"],
    { stdio: ["ignore", "ignore", "pipe"] },
  );
  const browserAddress = await devtoolsAddress(chromium.stderr!);
  chromium.stderr!.resume();
  const { host } = new URL(browserAddress);
  const targets = (await (await fetch(`http://${host}/json/list`)).json()) as { type: string; webSocketDebuggerUrl: string }[];
  const target = targets.find((candidate) => candidate.type === "page");
  if (!target) throw new Error("Chromium opened no page");

  const socket = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((resolve, reject) => {
    socket.addEventListener("open", resolve, { once: true });
    socket.addEventListener("error", () => reject(new Error("Could not reach Chromium's page")), { once: true });
  });
  let lastId = 0;
  const waiting = new Map<number, (reply: Reply) => void>();
  socket.addEventListener("message", (event) => {
    const reply = JSON.parse(String(event.data)) as Reply;
    waiting.get(reply.id)?.(reply);
    waiting.delete(reply.id);
  });
  const send = (method: string, params: Record<string, unknown>) =>
    new Promise<Reply>((resolve) => {
      const id = ++lastId;
      waiting.set(id, resolve);
      socket.send(JSON.stringify({ id, method, params }));
    });

  const evaluate = async <T>(expression: string): Promise<T> => {
    const reply = await send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    const failed = reply.error?.message ?? reply.result?.exceptionDetails?.exception?.description ?? reply.result?.exceptionDetails?.text;
    if (failed) throw new Error(`The page's script failed: ${failed}`);
    return reply.result?.result?.value as T;
  };
  return {
    evaluate,
    type: async (text) => {
      await send("Input.insertText", { text });
    },
    navigate: async (url) => {
      // The old document is marked, so that its own "complete" is not taken for the new one's.
      await evaluate("window.__leaving = true");
      await send("Page.navigate", { url });
      for (;;) {
        const loaded = await evaluate<boolean>(`document.readyState === "complete" && !window.__leaving`).catch(() => false);
        if (loaded) return;
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    },
    close: async () => {
      socket.close();
      chromium.kill();
      await new Promise((resolve) => chromium.once("exit", resolve));
      // Its helper processes may still be writing the profile as they end.
      await rm(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    },
  };
}
