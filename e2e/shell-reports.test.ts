// The reports in the real window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver): an amount typed with real key events on the tax page is
// stored for the member and year, and an income source added on the cash-flow
// page reaches the ledger.
import { describe, expect, it } from "vitest";
import { fyOf } from "../web/finance";
import { today } from "../web/format";
import { type ElementRef } from "./support/webdriver";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";
import { waitFor } from "./support/processes";

const appWindow = useAppWindow({ start: ledgerWithOneMember });
const dialog = '[role="dialog"]';
const query = <T>(sql: string, params: unknown[] = []) => appWindow().invoke<T[]>("db_query", { sql, params });
/** WebDriver's key for Enter. */
const ENTER = "\uE007";

describe("the reports in the desktop window", () => {
  it("stores an amount typed on the tax page for the member and year", async () => {
    const { session, go, waitForText } = appWindow();
    const [member] = await query<{ id: number }>("SELECT id FROM members");
    await go("/tax", "Tax planner");
    await waitForText("Worked out per person · Asha Rao");
    const label = "Other (tuition fees, ULIP, …)";
    await waitFor("the planner's amount field", async () =>
      (await session.execute<boolean>(`return document.querySelector('input[aria-label="' + arguments[0] + '"]') !== null;`, [label])) ? true : undefined,
    );
    const field = await session.execute<ElementRef>(`return document.querySelector('input[aria-label="' + arguments[0] + '"]');`, [label]);
    await session.type(field, `1.5L${ENTER}`);
    const stored = await waitFor("the amount in tax_entries", async () => {
      const [row] = await query<{ value: string }>("SELECT value FROM settings WHERE key = 'tax_entries'");
      return row ? JSON.parse(row.value) : undefined;
    });
    expect(stored).toEqual({ [`${member.id}:${fyOf(today())}`]: { "c80:other": 150_000 } });
    await waitForText("Saved");
  });

  it("adds an income source on the cash-flow page", async () => {
    const { go, waitForText, typeInto, choose, press } = appWindow();
    await go("/cashflow", "Cash flow");
    await waitForText("Income sources");
    await press("Add income");
    await waitForText("Take-home amount (₹)");
    await typeInto("Name", "Salary · Infosys", dialog);
    await typeInto("Take-home amount (₹)", "1,20,000", dialog);
    await choose("How often", "monthly", dialog);
    await press("Save", { within: dialog });
    await waitForText("Income added");
    const rows = await query<{ name: string; amount: number; frequency: string }>("SELECT name, amount, frequency FROM income");
    expect(rows).toEqual([{ name: "Salary · Infosys", amount: 120_000, frequency: "monthly" }]);
    await waitForText("Salary · Infosys");
  });
});
