// The real desktop window under Xvfb, driven by WebKitWebDriver: the app is
// started with --automation on a fresh data folder, and the test talks to
// the page exactly as the page talks to the native side.
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { appBinary, reportPath } from "./support/paths";
import { startOnce } from "./support/startOnce";
import { freePort, start, stop, waitFor, type Started } from "./support/processes";
import { type ElementRef, WebDriverSession } from "./support/webdriver";
import { captureDisplay, startXvfb, type Display } from "./support/xvfb";

let home: string;
let display: Display | undefined;
let driver: Started | undefined;
let session: WebDriverSession;

const dataHome = () => join(home, "data");
const pageText = () => session.execute<string>("return document.body.innerText;");
const waitForText = (text: string) =>
  waitFor(`the page to show "${text}"`, async () => ((await pageText()).includes(text) ? true : undefined));
// The control a label names (for=… or wrapped), a button by its text, or any element by a CSS selector.
const field = (label: string) =>
  session.execute<ElementRef>(
    `return [...document.querySelectorAll("label")].find((each) => each.textContent.trim() === arguments[0]).control;`,
    [label],
  );
const button = (text: string) =>
  session.execute<ElementRef>(
    `return [...document.querySelectorAll("button")].find((each) => each.textContent.trim() === arguments[0]);`,
    [text],
  );
const element = (selector: string) => session.execute<ElementRef>(`return document.querySelector(arguments[0]);`, [selector]);
const invokeScript = `try { return { ok: await window.__CORVANE__.invoke(...args) }; } catch (e) { return { error: e }; }`;

startOnce(async () => {
  const binary = appBinary();
  home = await mkdtemp(join(tmpdir(), "corvane-shell-"));
  display = await startXvfb();
  const port = await freePort();
  // The driver hands its environment to the app: XDG_DATA_HOME places the
  // data folder, and without DISPLAY and HOME the session never starts.
  driver = start("WebKitWebDriver", [`--port=${port}`], {
    env: {
      ...process.env,
      DISPLAY: display.name,
      HOME: home,
      XDG_DATA_HOME: dataHome(),
      XDG_CACHE_HOME: join(home, "cache"),
      XDG_CONFIG_HOME: join(home, "config"),
      NO_AT_BRIDGE: "1",
    },
  });
  const base = `http://127.0.0.1:${port}`;
  await waitFor("WebKitWebDriver", async () => ((await fetch(`${base}/status`)).ok ? true : undefined));
  session = await WebDriverSession.create(base, {
    "webkitgtk:browserOptions": { binary, args: ["--automation"] },
  });
  await waitFor("the first-run screen", async () => ((await pageText()).includes("Set up your family ledger") ? true : undefined));
});

afterAll(async () => {
  await session?.close().catch(() => {});
  await stop(driver?.child);
  await stop(display?.child);
  if (home) await rm(home, { recursive: true, force: true });
});

describe("the desktop window", () => {
  it("shows the embedded page from the app scheme", async () => {
    expect(await session.url()).toBe("corvane://app/");
    expect(await session.title()).toBe("Corvane");
    const styled = await session.execute<{ font: string; fontsLoaded: number }>(
      `return { font: getComputedStyle(document.body).fontFamily,
                fontsLoaded: [...document.fonts].filter((f) => f.status === "loaded").length };`,
    );
    expect(styled.font).toContain("Geist Variable");
    expect(styled.fontsLoaded).toBeGreaterThan(0);
  });

  it("answers vault_status through the bridge", async () => {
    const folder = join(dataHome(), "app.corvane.desktop");
    const reply = await session.executeAsync<{ ok: unknown }>(invokeScript, ["vault_status", {}]);
    expect(reply).toEqual({ ok: { exists: false, unlocked: false, data_dir: folder } });
  });

  it("rejects an unknown command with its name", async () => {
    const reply = await session.executeAsync(invokeScript, ["nope", {}]);
    expect(reply).toEqual({ error: "Command nope not found" });
  });

  it("rejects a command's own failure with its text", async () => {
    const reply = await session.executeAsync<{ error: unknown }>(invokeScript, ["vault_unlock", {}]);
    expect(reply.error).toMatch(/^invalid args `password` for command `vault_unlock`/);
  });

  it("applies the content security policy to the page", async () => {
    const evaluated = await session.execute<string>(
      `try { return String(eval("1 + 1")); } catch (e) { return e.name; }`,
    );
    expect(evaluated).toBe("EvalError");
  });

  it("keeps local storage", async () => {
    const stored = await session.execute<string | null>(
      `localStorage.setItem("corvane.theme", "dark"); return localStorage.getItem("corvane.theme");`,
    );
    expect(stored).toBe("dark");
  });

  it("stays inside the app scheme", async () => {
    // A page outside the app on loopback, which records whether it was asked for.
    const asked: string[] = [];
    const outside = createServer((request, response) => {
      asked.push(request.url ?? "");
      response.end("<title>outside</title>");
    });
    await new Promise<void>((done) => outside.listen(0, "127.0.0.1", done));
    const { port } = outside.address() as AddressInfo;
    try {
      await session.execute(`location.href = arguments[0]; return null;`, [`http://127.0.0.1:${port}/outside`]);
      // A navigation that went ahead would reach the server within moments.
      for (let check = 0; check < 10; check++) {
        await new Promise((done) => setTimeout(done, 100));
        expect(asked).toEqual([]);
        expect(await session.url()).toBe("corvane://app/");
      }
    } finally {
      outside.close();
    }
    await session.execute(`location.href = "corvane://app/settings"; return null;`);
    const url = await waitFor("the in-app navigation", async () => {
      const now = await session.url();
      return now === "corvane://app/settings" ? now : undefined;
    });
    expect(url).toBe("corvane://app/settings");
  });

  it("opens at its configured size", async () => {
    const rect = await session.windowRect();
    expect([rect.width, rect.height]).toEqual([1380, 900]);
  });

  it("goes from the first run to the app frame, locks and unlocks", async () => {
    await session.execute(`location.href = "corvane://app/"; return null;`);
    await waitForText("Set up your family ledger");
    await session.type(await field("Master password"), "a family sentence");
    await session.type(await field("Repeat password"), "a family sentence");
    await session.click(await button("Create encrypted ledger"));
    await waitForText("Save your recovery key");
    const key = await session.execute<string>(`return document.querySelector('[aria-label="Recovery key"]').textContent;`);
    expect(key).toMatch(/^[0-9A-Z]{4}(-[0-9A-Z]{4}){7}$/);
    await session.click(await field("I've saved my recovery key somewhere safe"));
    await session.click(await button("Continue"));
    await waitForText("Who's in the family?");
    await session.type(await element(`[aria-label="Your name"]`), "Asha Rao");
    await session.click(await button("Open my ledger"));
    await waitForText("Lock now");
    const frame = await pageText();
    expect(frame).toContain("Encrypted on this device");
    expect(frame).toContain("Backup · never");
    const family = await session.executeAsync<{ ok: { value: string }[] }>(invokeScript, [
      "db_query",
      { sql: "SELECT value FROM settings WHERE key = 'family_name'", params: [] },
    ]);
    expect(family.ok).toEqual([{ value: "Rao Family" }]);

    await session.click(await button("Lock now"));
    await waitForText("Welcome back");
    await session.type(await field("Master password"), "not it");
    await session.click(await button("Unlock"));
    await waitForText("Wrong password");
    await session.execute(`const input = document.querySelector('input[type="password"]'); input.select(); return null;`);
    await session.type(await field("Master password"), "a family sentence");
    await session.click(await button("Unlock"));
    await waitForText("Lock now");
  });

  // WebKitWebDriver's own screenshot comes back blank under Xvfb (only the
  // page's background), so the picture is taken from the X display: the
  // window as a person would see it, menu bar included.
  it("keeps a screenshot of the window", async () => {
    await session.execute(`localStorage.clear(); location.href = "corvane://app/"; return null;`);
    await waitForText("Lock now");
    const shot = reportPath("shell-window.png");
    await captureDisplay(display!, await session.windowRect(), shot);
    const png = await readFile(shot);
    expect(png.subarray(1, 4).toString()).toBe("PNG");
  });
});
