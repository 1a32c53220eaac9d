// The import page's preview of a scheme merger in the real window: the
// note on the new scheme's units says where their cost comes from, asked
// of the ledger, and follows the schemes chosen.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { useApp } from "./support/app";

const app = useApp({ path: "/import" });

const fixture = (name: string) => fileURLToPath(new URL(`../web/imports/fixtures/${name}`, import.meta.url));
const merger = "cas-cams-merger-2024-25.pdf";
const newUnits = 'Kestrel Bluechip Fund - Direct Growth: "Switch In - Merger" on 15 Nov 2024 (1,249.920 units) brings units that were not bought: ';

describe("the preview of a scheme merger", () => {
  it("says the new units keep the old scheme's lots, and take the printed cost once the old scheme is left out", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByLabel("Statement file").setInputFiles(fixture(merger));
    await page.getByLabel("PDF password").fill(JSON.parse(readFileSync(fixture(`${merger}.json`), "utf8")).password);
    await page.getByRole("button", { name: "Open" }).click();
    await page.getByRole("button", { name: "Import 2 holdings" }).waitFor();
    await page
      .getByText(`${newUnits}they keep the purchase dates of the old scheme's lots in the ledger and this statement, at the ₹24,998.75 cost the statement prints; no gain is counted on the move.`)
      .waitFor();

    await page.getByLabel("Import Kestrel Large Cap Fund - Direct Growth").uncheck();
    await page.getByText(`${newUnits}the ledger holds no lots for them, so they take the ₹24,998.75 cost the statement prints, with no purchase date.`).waitFor();
    expect(await page.getByText("and this statement, at the", { exact: false }).count()).toBe(0);
    expectNoProblems();
  });
});
