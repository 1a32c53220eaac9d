// The real desktop window for a test file: the app under Xvfb on a fresh
// data folder, driven by WebKitWebDriver, with the helpers a page flow needs.
//
//   const window = useAppWindow();
//   it("…", async () => {
//     const { session, field, button, waitForText, invoke } = window();
//     await invoke("vault_create", { password: "a family sentence" });
//     await session.execute(`location.href = "corvane://app/settings"; return null;`);
//     await waitForText("Security");
//     await session.type(await field("Current password"), "…");
//     await session.click(await button("Change"));
//   });
//
// The app is $CORVANE_APP or build/corvane, with the page embedded at its
// build: a changed page is seen here only after the app is built again.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll } from "vitest";
import { appBinary } from "./paths";
import { freePort, start, stop, waitFor, type Started } from "./processes";
import { startOnce } from "./startOnce";
import { type ElementRef, WebDriverSession } from "./webdriver";
import { startXvfb, type Display } from "./xvfb";

export type AppWindow = {
  session: WebDriverSession;
  display: Display;
  /** The data folder's parent ($XDG_DATA_HOME of the app). */
  dataHome: string;
  pageText(): Promise<string>;
  /** Waits until the page's text includes `text`. */
  waitForText(text: string): Promise<void>;
  /** The control a label names (for=… or wrapped), by the label's whole text. */
  field(label: string): Promise<ElementRef>;
  /** A button by its whole text. */
  button(text: string): Promise<ElementRef>;
  /** Sends one command through the page's bridge; rejects with the command's error text. */
  invoke<T>(command: string, args?: Record<string, unknown>): Promise<T>;
};

const invokeScript = `try { return { ok: await window.__CORVANE__.invoke(...args) }; } catch (e) { return { error: e }; }`;

/** One window for the calling test file, opened on the first-run screen before its first test. */
export function useAppWindow(): () => AppWindow {
  let home: string | undefined;
  let display: Display | undefined;
  let driver: Started | undefined;
  let window: AppWindow | undefined;

  startOnce(async () => {
    home = await mkdtemp(join(tmpdir(), "corvane-window-"));
    display = await startXvfb();
    const port = await freePort();
    const dataHome = join(home, "data");
    // The driver hands its environment to the app; without DISPLAY and HOME the session never starts.
    driver = start("WebKitWebDriver", [`--port=${port}`], {
      env: {
        ...process.env,
        DISPLAY: display.name,
        HOME: home,
        XDG_DATA_HOME: dataHome,
        XDG_CACHE_HOME: join(home, "cache"),
        XDG_CONFIG_HOME: join(home, "config"),
        NO_AT_BRIDGE: "1",
      },
    });
    const base = `http://127.0.0.1:${port}`;
    await waitFor("WebKitWebDriver", async () => ((await fetch(`${base}/status`)).ok ? true : undefined));
    const session = await WebDriverSession.create(base, { "webkitgtk:browserOptions": { binary: appBinary(), args: ["--automation"] } });
    const pageText = () => session.execute<string>("return document.body.innerText;");
    window = {
      session,
      display,
      dataHome,
      pageText,
      waitForText: async (text) => {
        await waitFor(`the page to show "${text}"`, async () => ((await pageText()).includes(text) ? true : undefined));
      },
      field: (label) =>
        session.execute<ElementRef>(
          `return [...document.querySelectorAll("label")].find((each) => each.textContent.trim() === arguments[0]).control;`,
          [label],
        ),
      button: (text) =>
        session.execute<ElementRef>(
          `return [...document.querySelectorAll("button")].find((each) => each.textContent.trim() === arguments[0]);`,
          [text],
        ),
      invoke: async <T>(command: string, args: Record<string, unknown> = {}) => {
        const reply = await session.executeAsync<{ ok?: T; error?: unknown }>(invokeScript, [command, args]);
        if ("error" in reply) throw reply.error;
        return reply.ok as T;
      },
    };
    await window.waitForText("Set up your family ledger");
  });

  afterAll(async () => {
    await window?.session.close().catch(() => {});
    await stop(driver?.child);
    await stop(display?.child);
    if (home) await rm(home, { recursive: true, force: true });
  });
  return () => window!;
}
