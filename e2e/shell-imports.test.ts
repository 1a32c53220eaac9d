// The import page in the real desktop window: a locked consolidated account
// statement read by PDF.js and its worker inside WebKitGTK, under the app's
// content security policy, opened with a wrong and then the right password
// and imported into the ledger; a depository statement whose headings PDF.js
// gives joined, read and imported there too; and one whose row figures
// disagree, imported without that row and naming it.
import { readFile } from "node:fs/promises";
import { basename } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { useAppWindow } from "./support/appWindow";
import type { WebDriverSession } from "./support/webdriver";
import { reportPath } from "./support/paths";
import { captureDisplay } from "./support/xvfb";

const fixtureOf = (name: string) => fileURLToPath(new URL(`../web/imports/fixtures/${name}`, import.meta.url));
const fixture = fixtureOf("cas-cams-kfin.pdf");

// Hands the import page's file input a fixture's bytes, as a picked file would give them.
async function pickFile(session: WebDriverSession, path: string): Promise<void> {
  const bytes = (await readFile(path)).toString("base64");
  await session.execute(
    `const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
     const files = new DataTransfer();
     files.items.add(new File([bytes], arguments[1], { type: "application/pdf" }));
     const input = document.querySelector('input[type="file"]');
     input.files = files.files;
     input.dispatchEvent(new Event("change", { bubbles: true }));
     return null;`,
    [bytes, basename(path)],
  );
}

// A ledger with one member, made through the bridge as the first-run screens make it.
const appWindow = useAppWindow({
  start: async ({ invoke }) => {
    await invoke("vault_create", { password: "a family sentence" });
    await invoke("db_execute", { sql: "INSERT INTO members(name, pan, sort) VALUES ('Asha Rao', 'ABCDE1234F', 1)", params: [] });
  },
});

describe("the import page in the desktop window", () => {
  it("reads a locked CAS with PDF.js in WebKit and imports it", async () => {
    const { session, display, go, field, button, pageText, waitForText, invoke } = appWindow();
    await go("/import", "Import statements");
    await waitForText("Choose or drop a statement");

    await pickFile(session, fixture);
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
    await captureDisplay(display, await session.windowRect(), shot);
    expect((await readFile(shot)).subarray(1, 4).toString()).toBe("PNG");
  });

  it("reads a depository statement whose headings run together and imports each holding at its units", async () => {
    const { session, go, field, button, waitForText, invoke } = appWindow();
    await go("/import", "Import statements");
    await waitForText("Choose or drop a statement");
    const depository = fixtureOf("cas-cdsl-2026-11-meera.pdf");
    await pickFile(session, depository);
    await waitForText("PDF password");
    await session.type(await field("PDF password"), JSON.parse(await readFile(`${depository}.json`, "utf8")).password as string);
    await session.click(await button("Open"));
    await waitForText("Import 6 holdings");
    await session.click(await button("Import 6 holdings"));
    await waitForText("Imported 6 holdings");
    const held = await invoke<{ isin: string; kind: string; units: number }[]>("db_query", {
      sql:
        "SELECT i.isin, i.kind, round(sum(t.units), 3) AS units FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
        "WHERE i.isin IN ('INE0OS101012', 'INE0AL101018', 'INE306N07QB3', 'INF0KS004018', 'INF0KS005015', 'INF0UP101013') GROUP BY i.id ORDER BY i.isin",
      params: [],
    });
    expect(held).toEqual([
      { isin: "INE0AL101018", kind: "stock", units: 50 },
      { isin: "INE0OS101012", kind: "stock", units: 75 },
      { isin: "INE306N07QB3", kind: "stock", units: 10 },
      { isin: "INF0KS004018", kind: "mf", units: 276 },
      { isin: "INF0KS005015", kind: "mf", units: 1500 },
      { isin: "INF0UP101013", kind: "mf", units: 190.9 },
    ]);
  });

  it("names a depository row whose units at its price don't make its value and imports the rest", async () => {
    const { session, go, field, button, pageText, waitForText, invoke } = appWindow();
    await go("/import", "Import statements");
    await waitForText("Choose or drop a statement");
    const depository = fixtureOf("cas-nsdl-2026-09-meera.pdf");
    await pickFile(session, depository);
    await waitForText("PDF password");
    await session.type(await field("PDF password"), JSON.parse(await readFile(`${depository}.json`, "utf8")).password as string);
    await session.click(await button("Open"));
    await waitForText("Import 2 holdings");
    expect(await pageText()).toContain(
      "DELTA CHEMICALS LIMITED (INE0DC101015): 40 units at 310 don't make the printed value 12000, so this holding was not imported and is left as the ledger has it.",
    );
    await session.click(await button("Import 2 holdings"));
    await waitForText("Imported 2 holdings");
    const held = await invoke<{ isin: string; units: number }[]>("db_query", {
      sql:
        "SELECT i.isin, round(sum(t.units), 3) AS units FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
        "WHERE i.isin IN ('INE0OS101012', 'INE0AL101018', 'INE0DC101015') GROUP BY i.id ORDER BY i.isin",
      params: [],
    });
    expect(held).toEqual([
      { isin: "INE0AL101018", units: 50 },
      { isin: "INE0OS101012", units: 75 },
    ]);
  });
});
