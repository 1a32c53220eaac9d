// The asset pages in the real window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver): a term policy added through the pickers and the form,
// found on its category page and in the ledger, then closed and reopened
// from its own page.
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
const query = <T>(sql: string, params: unknown[] = []) => invoke<T[]>("db_query", { sql, params });
const showing = (text: string) => waitFor(`"${text}" on the page`, async () => ((await pageText()).includes(text) ? true : undefined));
const go = (path: string) => session.execute(`location.href = "corvane://app" + arguments[0]; return null;`, [path]);

// React reads a typed value from the element and the input event; the
// prototype's setter keeps React's own copy from swallowing the change.
const typeInto = (label: string, text: string) =>
  session.execute(
    `const field = [...document.querySelectorAll('[role="dialog"] label')].find((l) => l.textContent.startsWith(arguments[0]));
     const control = document.getElementById(field.htmlFor);
     control.focus();
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(control, arguments[1]);
     control.dispatchEvent(new Event("input", { bubbles: true }));
     return null;`,
    [label, text],
  );
const choose = (label: string, value: string) =>
  session.execute(
    `const field = [...document.querySelectorAll('[role="dialog"] label')].find((l) => l.textContent.startsWith(arguments[0]));
     const control = document.getElementById(field.htmlFor);
     Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, "value").set.call(control, arguments[1]);
     control.dispatchEvent(new Event("change", { bubbles: true }));
     return null;`,
    [label, value],
  );
/** Clicks the first button whose text starts with `text`, inside `within` when given. */
const press = (text: string, within = "body") =>
  session.execute(
    `const button = [...document.querySelector(arguments[1]).querySelectorAll("button")].find((b) => b.textContent.trim().startsWith(arguments[0]));
     button.click();
     return null;`,
    [text, within],
  );

startOnce(async () => {
  home = await mkdtemp(join(tmpdir(), "corvane-shell-assets-"));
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

describe("the asset pages in the desktop window", () => {
  it("adds a term policy through the pickers and the form", async () => {
    await go("/insurance");
    await showing("No insurance yet");
    await press("Add policy");
    await showing("What would you like to add?");
    await press("Term life insurance", '[role="dialog"]');
    await showing("Add term policy");
    await typeInto("Name", "Click 2 Protect");
    await typeInto("Sum assured", "1 cr");
    await typeInto("Premium", "1000");
    await choose("How often", "monthly");
    await press("Add term policy", '[role="dialog"]');
    await showing("Term insurance");
    await showing("Click 2 Protect");
    const rows = await query<{ member_id: number; data: string; is_closed: number }>("SELECT member_id, data, is_closed FROM assets WHERE type = 'term'");
    expect(rows).toHaveLength(1);
    expect(JSON.parse(rows[0].data)).toMatchObject({ sum_assured: 10_000_000, premium: 1000, frequency: "monthly" });
    // ₹1,000 a month is ₹12,000 a year.
    await showing("₹12,000");
  });

  it("closes the policy from its page and opens it again", async () => {
    const [{ id }] = await query<{ id: number }>("SELECT id FROM assets WHERE type = 'term'");
    await go(`/insurance/${id}`);
    await showing("Sum assured");
    await press("End policy");
    await showing("End policy: Click 2 Protect");
    await press("End policy", '[role="dialog"]');
    await showing("Reopen");
    const [closed] = await query<{ data: string; is_closed: number }>("SELECT data, is_closed FROM assets WHERE id = ?", [id]);
    expect(closed.is_closed).toBe(1);
    expect(JSON.parse(closed.data).closed).toMatchObject({ amount: 0, how: "Ended" });

    await press("Reopen");
    await waitFor("the policy to reopen", async () => {
      const [row] = await query<{ is_closed: number }>("SELECT is_closed FROM assets WHERE id = ?", [id]);
      return row.is_closed === 0 ? true : undefined;
    });
    const [reopened] = await query<{ data: string }>("SELECT data FROM assets WHERE id = ?", [id]);
    expect(JSON.parse(reopened.data)).not.toHaveProperty("closed");
  });
});
