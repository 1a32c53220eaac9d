// From choosing a statement of 10,000 transactions (40 funds of 250 monthly
// purchases, 172 pages) to its preview drawn, in the real desktop window:
// the file is handed to the import page's own file input, and the page
// times itself every frame from the moment it has the file. Prints the
// median of the runs and whether the 1 s target was met.
//
//   npm run bench:statement-preview
import { loadavg } from "node:os";
import { expect, test } from "vitest";
import { appBinary } from "../e2e/support/paths";
import { waitFor } from "../e2e/support/processes";
import { DEVHOST_PASSWORD } from "../web/data/testing/devhost";
import { startWindowDriver } from "./desktopWindow";
import { largeStatementPdf } from "../web/testing/largeStatement";
import { median } from "./median";

const runs = 5;
const target = 1000;
const schemes = 40;

// Hands the bytes to the file input as a user's pick does, then watches
// every frame until the preview offers all the statement's funds.
const previewOnce = `
  const bytes = Uint8Array.from(atob(args[0]), (c) => c.charCodeAt(0));
  const input = document.querySelector('input[aria-label="Statement file"]');
  const files = new DataTransfer();
  files.items.add(new File([bytes], "cas-twenty-years.pdf", { type: "application/pdf" }));
  input.files = files.files;
  const started = performance.now();
  input.dispatchEvent(new Event("change", { bubbles: true }));
  return await new Promise((resolve, reject) => {
    const watch = () => {
      const text = document.querySelector("main")?.innerText ?? "";
      const now = performance.now() - started;
      if (text.includes(args[1])) return resolve(now);
      if (now > 300000) return reject(new Error("no preview after 300 s; the page shows: " + text));
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });`;

const backToPicker = `
  [...document.querySelectorAll("main button")].find((button) => button.textContent.trim() === "Cancel").click();
  return null;`;

test("a 10,000-row statement's preview in the desktop window", async () => {
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const statement = largeStatementPdf(schemes, 250).toString("base64");
  const driver = await startWindowDriver();
  const window = await driver.openWindow(appBinary()).catch(async (error) => {
    await driver.stop();
    throw error;
  });
  try {
    await window.invoke("vault_create", { password: DEVHOST_PASSWORD });
    await window.invoke("db_execute", { sql: "INSERT INTO members (name, relation, pan) VALUES ('Asha Rao', 'self', 'ABCDE1234F')", params: [] });
    await window.run(`location.href = "corvane://app/import"; return null;`);
    await waitFor("the import page", async () =>
      (await window.run<boolean>(`return document.querySelector('input[aria-label="Statement file"]') !== null;`)) ? true : undefined,
    );
    const times: number[] = [];
    // The first read warms the PDF reader up and is not counted.
    for (let i = 0; i <= runs; i++) {
      const ms = await window.run<number | { thrown: string }>(previewOnce, [statement, `Import ${schemes} holdings`]);
      if (typeof ms !== "number") throw new Error(ms.thrown);
      if (i > 0) times.push(ms);
      await window.run(backToPicker);
    }
    const middle = median(times);
    expect(times).toHaveLength(runs);
    console.log(
      `statement of ${schemes * 250} rows → preview drawn ${middle.toFixed(0)} ms (median of ${runs}; runs ${times.map((t) => t.toFixed(0)).join(", ")}) · ` +
        `target ${target} ms · ${middle < target ? "met" : "MISSED"}`,
    );
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await window.close();
    await driver.stop();
  }
});
