// The real desktop window for a test file: the app under Xvfb on a fresh
// data folder, driven by WebKitWebDriver, with the helpers a page flow needs.
//
//   const window = useAppWindow({ start: ({ invoke }) => invoke("vault_create", { password: "…" }) });
//   it("…", async () => {
//     const { session, field, button, go, waitForText, typeInto, press } = window();
//     await go("/settings", "Settings");   // a new document at the path, its heading up
//     await waitForText("Security");
//     await session.type(await field("Current password"), "…");   // real key events
//     await typeInto("Full name", "Vikram Rao");                    // a controlled input set at once
//     await press("Add member", { within: '[role="dialog"]' });
//   });
//
// The app is $CORVANE_APP or build/corvane, with the page embedded at its
// build: a changed page is seen here only after the app is built again.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll } from "vitest";
import type { Bridge } from "../../web/data";
import { DEVHOST_PASSWORD } from "../../web/data/testing/devhost";
import { installBridge } from "../../web/data/testing/installBridge";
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
  /** The control a label names (for=… or wrapped), by the label's whole text, once the page has drawn it. */
  field(label: string): Promise<ElementRef>;
  /** A button by its whole text, once the page has drawn it. */
  button(text: string): Promise<ElementRef>;
  /** Sends one command through the page's bridge; rejects with the command's error text. */
  invoke<T>(command: string, args?: Record<string, unknown>): Promise<T>;
  /** Runs `work` (data layer, finance engine) from node with every command sent through the window's bridge. */
  throughWindow<T>(work: () => Promise<T>): Promise<T>;
  /**
   * Opens an app path ("/members?tab=…") in the window and returns once a new
   * document at that path shows its page's heading (`heading` when given), so
   * nothing read after it can come from the page before.
   */
  go(path: string, heading?: string): Promise<void>;
  /** Sets the value of the input or text area whose label starts with `label`, as React sees a typed value. */
  typeInto(label: string, text: string, within?: string): Promise<void>;
  /** Picks `value` in the select whose label starts with `label`. */
  choose(label: string, value: string, within?: string): Promise<void>;
  /** Clicks the first button inside `within` whose whole text is `text` (or starts with it). */
  press(text: string, options?: { within?: string; startsWith?: boolean }): Promise<void>;
};

export type AppWindowOptions = {
  /** Runs once the first-run screen shows, before the first test: a ledger, members, the demo family. */
  start?: (window: AppWindow) => Promise<unknown>;
};

const invokeScript = `try { return { ok: await window.__CORVANE__.invoke(...args) }; } catch (e) { return { error: e }; }`;

/** A start: an unlocked ledger (the development password) with one member, Asha Rao. */
export async function ledgerWithOneMember({ invoke }: AppWindow): Promise<void> {
  await invoke("vault_create", { password: DEVHOST_PASSWORD });
  await invoke("db_execute", { sql: "INSERT INTO members(name, relation, color, sort) VALUES ('Asha Rao', 'Self', '#102A23', 0)", params: [] });
}

// React keeps its own copy of a control's value and ignores a plain
// assignment; the prototype's setter and the event it listens to get through.
const setValueScript = `const label = [...document.querySelector(arguments[0]).querySelectorAll("label")].find((each) => each.textContent.startsWith(arguments[1]));
  const control = document.getElementById(label.htmlFor);
  const proto = Object.getPrototypeOf(control);
  control.focus();
  Object.getOwnPropertyDescriptor(proto, "value").set.call(control, arguments[2]);
  control.dispatchEvent(new Event(control instanceof HTMLSelectElement ? "change" : "input", { bubbles: true }));
  return null;`;

const pressScript = `const button = [...document.querySelector(arguments[0]).querySelectorAll("button")].find((each) =>
    arguments[2] ? each.textContent.trim().startsWith(arguments[1]) : each.textContent.trim() === arguments[1]);
  button.click();
  return null;`;

// Going to a path loads a new document. A navigation asked for while an
// earlier one is still loading is dropped when that one arrives, so the
// document left is marked, and a document without the mark that is not at
// the path is sent there again. Arrived: a new document at the path whose
// page heading (the first h1) is up, and holds `heading` when one is named.
const leaveScript = `window.__corvaneLeft = true; location.href = "corvane://app" + arguments[0]; return null;`;
const arrivedScript = `if (window.__corvaneLeft) return false;
  if (location.pathname !== new URL(arguments[0], location.href).pathname) {
    window.__corvaneLeft = true;
    location.href = "corvane://app" + arguments[0];
    return false;
  }
  const title = document.querySelector("h1")?.textContent ?? "";
  return title !== "" && title.includes(arguments[1]);`;

/** One window for the calling test file, opened on the first-run screen before its first test. */
export function useAppWindow(options: AppWindowOptions = {}): () => AppWindow {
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
    // The app runs in the test's home, where GTK's "Print to File" writes its output.pdf.
    driver = start("WebKitWebDriver", [`--port=${port}`], {
      cwd: home,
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
    const invoke = async <T>(command: string, args: Record<string, unknown> = {}) => {
      const reply = await session.executeAsync<{ ok?: T; error?: unknown }>(invokeScript, [command, args]);
      if ("error" in reply) throw reply.error;
      return reply.ok as T;
    };
    const bridge: Bridge = { invoke, openDialog: () => Promise.resolve(null), saveDialog: () => Promise.resolve(null) };
    window = {
      session,
      display,
      dataHome,
      pageText,
      waitForText: async (text) => {
        await waitFor(`the page to show "${text}"`, async () => ((await pageText()).includes(text) ? true : undefined));
      },
      field: (label) =>
        waitFor(`a field labelled "${label}"`, async () =>
          (await session.execute<ElementRef | null>(
            `return [...document.querySelectorAll("label")].find((each) => each.textContent.trim() === arguments[0])?.control ?? null;`,
            [label],
          )) ?? undefined,
        ),
      button: (text) =>
        waitFor(`a button "${text}"`, async () =>
          (await session.execute<ElementRef | null>(
            `return [...document.querySelectorAll("button")].find((each) => each.textContent.trim() === arguments[0]) ?? null;`,
            [text],
          )) ?? undefined,
        ),
      invoke,
      throughWindow: async (work) => {
        const uninstall = installBridge(bridge);
        try {
          return await work();
        } finally {
          uninstall();
        }
      },
      go: async (path, heading) => {
        await session.execute(leaveScript, [path]);
        await waitFor(`the window to show ${path}${heading ? ` titled "${heading}"` : ""}`, async () =>
          (await session.execute<boolean>(arrivedScript, [path, heading ?? ""])) ? true : undefined,
        );
      },
      typeInto: async (label, text, within = "body") => {
        await session.execute(setValueScript, [within, label, text]);
      },
      choose: async (label, value, within = "body") => {
        await session.execute(setValueScript, [within, label, value]);
      },
      press: async (text, { within = "body", startsWith = false } = {}) => {
        await session.execute(pressScript, [within, text, startsWith]);
      },
    };
    await window.waitForText("Set up your family ledger");
    await options.start?.(window);
  });

  afterAll(async () => {
    await window?.session.close().catch(() => {});
    await stop(driver?.child);
    await stop(display?.child);
    if (home) await rm(home, { recursive: true, force: true });
  });
  return () => window!;
}
