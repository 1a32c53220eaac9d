// The import page in the real desktop window: a locked consolidated account
// statement read by PDF.js and its worker inside WebKitGTK, under the app's
// content security policy, opened with a wrong and then the right password
// and imported into the ledger.
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, describe, expect, it } from "vitest";
import { appBinary, reportPath } from "./support/paths";
import { freePort, start, stop, waitFor, type Started } from "./support/processes";
import { startOnce } from "./support/startOnce";
import { type ElementRef, WebDriverSession } from "./support/webdriver";
import { captureDisplay, startXvfb, type Display } from "./support/xvfb";

let home: string;
let display: Display | undefined;
let driver: Started | undefined;
let session: WebDriverSession;

const fixture = fileURLToPath(new URL("../web/imports/fixtures/cas-cams-kfin.pdf", import.meta.url));
const pageText = () => session.execute<string>("return document.body.innerText;");
const waitForText = (text: string) =>
  waitFor(`the page to show "${text}"`, async () => ((await pageText()).includes(text) ? true : undefined));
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
const invokeScript = `try { return { ok: await window.__CORVANE__.invoke(...args) }; } catch (e) { return { error: e }; }`;
const invoke = async <T>(command: string, args: Record<string, unknown>): Promise<T> => {
  const reply = await session.executeAsync<{ ok?: T; error?: unknown }>(invokeScript, [command, args]);
  if ("error" in reply) throw new Error(`${command}: ${String(reply.error)}`);
  return reply.ok as T;
};

startOnce(async () => {
  home = await mkdtemp(join(tmpdir(), "corvane-shell-imports-"));
  display = await startXvfb();
  const port = await freePort();
  // Without DISPLAY and HOME the driver's session never starts.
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
  await waitForText("Set up your family ledger");
  // A ledger with one member, made through the bridge as the first-run screens make it.
  await invoke("vault_create", { password: "a family sentence" });
  await invoke("db_execute", { sql: "INSERT INTO members(name, pan, sort) VALUES ('Asha Rao', 'ABCDE1234F', 1)", params: [] });
});

afterAll(async () => {
  await session?.close().catch(() => {});
  await stop(driver?.child);
  await stop(display?.child);
  if (home) await rm(home, { recursive: true, force: true });
});

describe("the import page in the desktop window", () => {
  it("reads a locked CAS with PDF.js in WebKit and imports it", async () => {
    await session.execute(`location.href = "corvane://app/import"; return null;`);
    await waitForText("Choose or drop a statement");

    // The file input takes the fixture's bytes as a picked file would give them.
    const bytes = (await readFile(fixture)).toString("base64");
    await session.execute(
      `const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
       const files = new DataTransfer();
       files.items.add(new File([bytes], "cas-cams-kfin.pdf", { type: "application/pdf" }));
       const input = document.querySelector('input[type="file"]');
       input.files = files.files;
       input.dispatchEvent(new Event("change", { bubbles: true }));
       return null;`,
      [bytes],
    );
    await waitForText("PDF password");
    await session.type(await field("PDF password"), "not-it");
    await session.click(await button("Open"));
    await waitForText("That password didn't open it. CAMS/KFintech use the password you set when requesting it; NSDL/CDSL use your PAN in capitals.");

    const password = JSON.parse(await readFile(`${fixture}.json`, "utf8")).password as string;
    await session.execute(`document.querySelector('input[type="password"]').select(); return null;`);
    await session.type(await field("PDF password"), password);
    await session.click(await button("Open"));
    await waitForText("Import 3 holdings");
    expect(await pageText()).toContain("ASHA RAO");

    await session.click(await button("Import 3 holdings"));
    await waitForText("Imported 3 holdings");
    const rows = await invoke<{ n: number }[]>("db_query", { sql: "SELECT count(*) AS n FROM transactions WHERE source = 'cas'", params: [] });
    expect(rows[0].n).toBeGreaterThan(0);
    expect(await pageText()).toContain(`${rows[0].n} new transactions.`);

    const shot = reportPath("shell-imports-cas-result.png");
    await captureDisplay(display!, await session.windowRect(), shot);
    expect((await readFile(shot)).subarray(1, 4).toString()).toBe("PNG");
  });
});
