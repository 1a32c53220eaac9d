// The real desktop window under Xvfb, driven by WebKitWebDriver: the app is
// started with --automation on a fresh data folder, and the test talks to
// the page exactly as the page talks to the native side.
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { useAppWindow } from "./support/appWindow";
import { reportPath } from "./support/paths";
import { waitFor } from "./support/processes";
import type { ElementRef } from "./support/webdriver";
import { captureDisplay } from "./support/xvfb";

const appWindow = useAppWindow();

describe("the desktop window", () => {
  it("shows the embedded page from the app scheme", async () => {
    const { session } = appWindow();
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
    const { dataHome, invoke } = appWindow();
    const folder = join(dataHome, "app.corvane.desktop");
    expect(await invoke("vault_status")).toEqual({ exists: false, unlocked: false, data_dir: folder });
  });

  it("rejects an unknown command with its name", async () => {
    await expect(appWindow().invoke("nope")).rejects.toEqual("Command nope not found");
  });

  it("rejects a command's own failure with its text", async () => {
    await expect(appWindow().invoke("vault_unlock")).rejects.toMatch(/^invalid args `password` for command `vault_unlock`/);
  });

  it("applies the content security policy to the page", async () => {
    const evaluated = await appWindow().session.execute<string>(
      `try { return String(eval("1 + 1")); } catch (e) { return e.name; }`,
    );
    expect(evaluated).toBe("EvalError");
  });

  it("keeps local storage", async () => {
    const stored = await appWindow().session.execute<string | null>(
      `localStorage.setItem("corvane.theme", "dark"); return localStorage.getItem("corvane.theme");`,
    );
    expect(stored).toBe("dark");
  });

  it("stays inside the app scheme", async () => {
    const { session, go } = appWindow();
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
    // No ledger yet: the first-run screen stands at every path.
    await go("/settings");
    const url = await waitFor("the in-app navigation", async () => {
      const now = await session.url();
      return now === "corvane://app/settings" ? now : undefined;
    });
    expect(url).toBe("corvane://app/settings");
  });

  it("opens at its configured size", async () => {
    const rect = await appWindow().session.windowRect();
    expect([rect.width, rect.height]).toEqual([1380, 900]);
  });

  it("goes from the first run to the app frame, locks and unlocks", async () => {
    const { session, go, field, button, pageText, waitForText, invoke } = appWindow();
    const element = (selector: string) => session.execute<ElementRef>(`return document.querySelector(arguments[0]);`, [selector]);
    await go("/");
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
    expect(await pageText()).toContain("Encrypted on this device");
    // The backup line stays blank until the backup state has been read.
    await waitForText("Backup · never");
    expect(await invoke("db_query", { sql: "SELECT value FROM settings WHERE key = 'family_name'", params: [] })).toEqual([{ value: "Rao Family" }]);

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
    const { session, display, waitForText } = appWindow();
    await session.execute(`localStorage.clear(); location.href = "corvane://app/"; return null;`);
    await waitForText("Lock now");
    const shot = reportPath("shell-window.png");
    await captureDisplay(display, await session.windowRect(), shot);
    const png = await readFile(shot);
    expect(png.subarray(1, 4).toString()).toBe("PNG");
  });
});
