// The asset pages in the real window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver): a term policy added through the pickers and the form,
// found on its category page and in the ledger, then closed and reopened
// from its own page.
import { describe, expect, it } from "vitest";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";
import { waitFor } from "./support/processes";

const appWindow = useAppWindow({ start: ledgerWithOneMember });
const dialog = '[role="dialog"]';
const query = <T>(sql: string, params: unknown[] = []) => appWindow().invoke<T[]>("db_query", { sql, params });

describe("the asset pages in the desktop window", () => {
  it("adds a term policy through the pickers and the form", async () => {
    const { go, waitForText, press, typeInto, choose } = appWindow();
    await go("/insurance", "Insurance");
    await waitForText("No insurance yet");
    await press("Add policy", { startsWith: true });
    await waitForText("What would you like to add?");
    await press("Term life insurance", { within: dialog, startsWith: true });
    await waitForText("Add term policy");
    await typeInto("Name", "Click 2 Protect", dialog);
    await typeInto("Sum assured", "1 cr", dialog);
    await typeInto("Premium", "1000", dialog);
    await choose("How often", "monthly", dialog);
    await press("Add term policy", { within: dialog, startsWith: true });
    await waitForText("Term insurance");
    await waitForText("Click 2 Protect");
    const rows = await query<{ member_id: number; data: string; is_closed: number }>("SELECT member_id, data, is_closed FROM assets WHERE type = 'term'");
    expect(rows).toHaveLength(1);
    expect(JSON.parse(rows[0].data)).toMatchObject({ sum_assured: 10_000_000, premium: 1000, frequency: "monthly" });
    // ₹1,000 a month is ₹12,000 a year.
    await waitForText("₹12,000");
  });

  it("closes the policy from its page and opens it again", async () => {
    const { go, waitForText, press } = appWindow();
    const [{ id }] = await query<{ id: number }>("SELECT id FROM assets WHERE type = 'term'");
    await go(`/insurance/${id}`);
    await waitForText("Sum assured");
    await press("End policy", { startsWith: true });
    await waitForText("End policy: Click 2 Protect");
    await press("End policy", { within: dialog, startsWith: true });
    await waitForText("Reopen");
    const [closed] = await query<{ data: string; is_closed: number }>("SELECT data, is_closed FROM assets WHERE id = ?", [id]);
    expect(closed.is_closed).toBe(1);
    expect(JSON.parse(closed.data).closed).toMatchObject({ amount: 0, how: "Ended" });

    await press("Reopen", { startsWith: true });
    await waitFor("the policy to reopen", async () => {
      const [row] = await query<{ is_closed: number }>("SELECT is_closed FROM assets WHERE id = ?", [id]);
      return row.is_closed === 0 ? true : undefined;
    });
    const [reopened] = await query<{ data: string }>("SELECT data FROM assets WHERE id = ?", [id]);
    expect(JSON.parse(reopened.data)).not.toHaveProperty("closed");
  });
});
