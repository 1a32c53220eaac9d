// The import page in the real desktop window: a locked consolidated account
// statement read by PDF.js and its worker inside WebKitGTK, under the app's
// content security policy, opened with a wrong and then the right password
// and imported into the ledger.
import { readFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { useAppWindow } from "./support/appWindow";
import { reportPath } from "./support/paths";
import { captureDisplay } from "./support/xvfb";

const fixture = fileURLToPath(new URL("../web/imports/fixtures/cas-cams-kfin.pdf", import.meta.url));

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
    await captureDisplay(display, await session.windowRect(), shot);
    expect((await readFile(shot)).subarray(1, 4).toString()).toBe("PNG");
  });
});
