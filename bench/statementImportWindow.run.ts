// From pressing "Import 40 holdings" on a registrars' statement's preview
// (40 funds of 12 monthly purchases, drawn by web/testing/largeStatement.ts)
// to the import's result drawn, in the real desktop window, each run into a
// ledger without the statement's rows. The page times itself every frame.
// Prints the median of the runs and whether the 2 s target was met.
//
//   npm run bench:statement-import-window
import { loadavg } from "node:os";
import { expect, test } from "vitest";
import { appBinary } from "../e2e/support/paths";
import { waitFor } from "../e2e/support/processes";
import { DEVHOST_PASSWORD } from "../web/data/testing/devhost";
import { largeStatementPdf } from "../web/testing/largeStatement";
import { startWindowDriver } from "./desktopWindow";
import { median } from "./median";

const runs = 5;
const target = 2000;
const schemes = 40;
const rows = 12;

// What an import writes, taken away again before the next run.
const emptied = ["transactions", "instruments", "prices", "folios", "imports"].map((table) => ({ sql: `DELETE FROM ${table}`, params: [] }));

// Hands the bytes to the file input, waits for the preview's button, then
// presses it and watches every frame until the result is drawn.
const importOnce = `
  const [encoded, button, done] = args;
  const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
  const input = document.querySelector('input[aria-label="Statement file"]');
  const files = new DataTransfer();
  files.items.add(new File([bytes], "cas-forty-funds.pdf", { type: "application/pdf" }));
  input.files = files.files;
  input.dispatchEvent(new Event("change", { bubbles: true }));
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const find = () => [...document.querySelectorAll("main button")].find((each) => each.textContent.trim() === button);
  for (let waited = 0; !find(); waited++) {
    if (waited > 20000) throw new Error("no preview; the page shows: " + document.querySelector("main")?.innerText);
    await frame();
  }
  const started = performance.now();
  find().click();
  for (;;) {
    const text = document.querySelector("main")?.innerText ?? "";
    const now = performance.now() - started;
    if (text.includes(done)) return now;
    if (now > 300000) throw new Error("no result after 300 s; the page shows: " + text);
    await frame();
  }`;

const anotherFile = `
  [...document.querySelectorAll("main button")].find((button) => button.textContent.trim() === "Import another").click();
  return null;`;

test("a 40-scheme statement's import in the desktop window", async () => {
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const statement = largeStatementPdf(schemes, rows).toString("base64");
  const driver = await startWindowDriver();
  const window = await driver.openWindow(appBinary()).catch(async (error) => {
    await driver.stop();
    throw error;
  });
  try {
    await window.invoke("vault_create", { password: DEVHOST_PASSWORD });
    await window.invoke("db_execute", { sql: "INSERT INTO members (name, relation, pan) VALUES ('Asha Rao', 'self', 'ABCDE1234F')", params: [] });
    // The scheme list counts as fresh: the import does not go to the network for it.
    await window.invoke("db_execute", { sql: "INSERT INTO settings(key, value) VALUES ('amfi_synced_at', ?)", params: [new Date().toISOString()] });
    await window.run(`location.href = "corvane://app/import"; return null;`);
    await waitFor("the import page", async () =>
      (await window.run<boolean>(`return document.querySelector('input[aria-label="Statement file"]') !== null;`)) ? true : undefined,
    );
    const times: number[] = [];
    // The first import warms the page and the ledger up and is not counted.
    for (let i = 0; i <= runs; i++) {
      await window.invoke("db_batch", { statements: emptied });
      const ms = await window.run<number | { thrown: string }>(importOnce, [statement, `Import ${schemes} holdings`, `Imported ${schemes} holdings`]);
      if (typeof ms !== "number") throw new Error(ms.thrown);
      if (i > 0) times.push(ms);
      await window.run(anotherFile);
    }
    const held = await window.invoke("db_query", { sql: "SELECT count(DISTINCT instrument_id) AS n FROM transactions", params: [] });
    expect(typeof held === "string" ? JSON.parse(held) : held).toEqual([{ n: schemes }]);
    const middle = median(times);
    expect(times).toHaveLength(runs);
    console.log(
      `statement of ${schemes} schemes × ${rows} rows → imported ${middle.toFixed(0)} ms (median of ${runs}; runs ${times.map((t) => t.toFixed(0)).join(", ")}) · ` +
        `target ${target} ms · ${middle < target ? "met" : "MISSED"}`,
    );
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await window.close();
    await driver.stop();
  }
});
