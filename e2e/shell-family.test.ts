// The family pages in the real window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver): a member added through the dialog, an emergency topic
// saved when its box is left, and the sheet's print preview opened and closed.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { DEVHOST_PASSWORD } from "../web/testing/devhost";
import { appBinary } from "./support/paths";
import { freePort, start, stop, waitFor, type Started } from "./support/processes";
import { startOnce } from "./support/startOnce";
import { WebDriverSession } from "./support/webdriver";
import { startXvfb, type Display } from "./support/xvfb";

let home: string;
let display: Display | undefined;
let driver: Started | undefined;
let session: WebDriverSession;

const pageText = () => session.execute<string>("return document.body.innerText;");
const invoke = async <T>(command: string, args: Record<string, unknown> = {}) => {
  const reply = await session.executeAsync<{ ok?: T; error?: unknown }>(
    `try { return { ok: await window.__CORVANE__.invoke(...args) }; } catch (e) { return { error: String(e) }; }`,
    [command, args],
  );
  if ("error" in reply) throw new Error(String(reply.error));
  return reply.ok as T;
};
const showing = (text: string) => waitFor(`"${text}" on the page`, async () => ((await pageText()).includes(text) ? true : undefined));
const go = (path: string) => session.execute(`location.href = "corvane://app" + arguments[0]; return null;`, [path]);

// React reads what a person types from the element's value and the input
// event; setting the value through the prototype's setter keeps React's own
// copy from swallowing the change.
const typeInto = (label: string, text: string) =>
  session.execute(
    `const field = [...document.querySelectorAll("label")].find((l) => l.textContent.startsWith(arguments[0]));
     const control = document.getElementById(field.htmlFor);
     const proto = control instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
     control.focus();
     Object.getOwnPropertyDescriptor(proto, "value").set.call(control, arguments[1]);
     control.dispatchEvent(new Event("input", { bubbles: true }));
     return null;`,
    [label, text],
  );
const press = (name: string, within = "document") =>
  session.execute(
    `const root = ${within === "document" ? "document" : `document.querySelector(arguments[1])`};
     const button = [...root.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]);
     button.click();
     return null;`,
    [name, within],
  );

startOnce(async () => {
  home = await mkdtemp(join(tmpdir(), "corvane-shell-family-"));
  display = await startXvfb();
  const port = await freePort();
  driver = start("WebKitWebDriver", [`--port=${port}`], {
    env: {
      ...process.env,
      DISPLAY: display.name,
      HOME: home,
      XDG_DATA_HOME: join(home, "data"),
      XDG_CACHE_HOME: join(home, "cache"),
      XDG_CONFIG_HOME: join(home, "config"),
      NO_AT_BRIDGE: "1",
    },
  });
  const base = `http://127.0.0.1:${port}`;
  await waitFor("WebKitWebDriver", async () => ((await fetch(`${base}/status`)).ok ? true : undefined));
  session = await WebDriverSession.create(base, { "webkitgtk:browserOptions": { binary: appBinary(), args: ["--automation"] } });
  await waitFor("the page and its bridge", async () =>
    (await session.execute<boolean>(`return document.readyState === "complete" && "__CORVANE__" in window;`)) ? true : undefined,
  );
  await invoke("vault_create", { password: DEVHOST_PASSWORD });
  await invoke("db_execute", { sql: "INSERT INTO members(name, relation, color, sort) VALUES ('Asha Rao', 'Self', '#102A23', 0)", params: [] });
});

afterAll(async () => {
  await session?.close().catch(() => {});
  await stop(driver?.child);
  await stop(display?.child);
  if (home) await rm(home, { recursive: true, force: true });
});

describe("the family pages in the desktop window", () => {
  it("adds a member through the dialog", async () => {
    await go("/members");
    await showing("Everyone whose money you track.");
    await press("Add member");
    await showing("Add family member");
    await typeInto("Full name", "Vikram Rao");
    await typeInto("PAN", "ajvpr7315k");
    await press("Add member", '[role="dialog"]');
    await showing("Vikram Rao");
    expect(await invoke("db_query", { sql: "SELECT name, pan, color FROM members ORDER BY sort", params: [] })).toEqual([
      { name: "Asha Rao", pan: null, color: "#102A23" },
      { name: "Vikram Rao", pan: "AJVPR7315K", color: "#087F5B" },
    ]);
  });

  it("saves an emergency topic when its box is left and opens the print preview", async () => {
    await go("/vault?tab=emergency");
    await showing("The letter");
    await typeInto("Where things are", "Locker 214, SBI Jayanagar.");
    await session.execute(`document.activeElement.blur(); return null;`);
    await showing("Saved ");
    expect(await invoke("db_query", { sql: "SELECT title, body FROM notes WHERE kind = 'emergency'", params: [] })).toEqual([
      { title: "Where things are", body: "Locker 214, SBI Jayanagar." },
    ]);

    await waitFor("the print button", async () =>
      (await session.execute<boolean>(`return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Print or save as PDF" && !b.disabled);`)) ? true : undefined,
    );
    await press("Print or save as PDF");
    await showing("Left out because they're blank: If you're reading this, People to call, Access.");
    expect(await session.execute(`return [document.body.classList.contains("printing-report"), !!document.getElementById("print-report")];`)).toEqual([true, true]);
    await press("Close", "#print-report");
    await waitFor("the preview to close", async () => ((await session.execute<boolean>(`return !document.getElementById("print-report");`)) ? true : undefined));
    expect(await session.execute(`return document.body.classList.contains("printing-report");`)).toBe(false);
  });
});
