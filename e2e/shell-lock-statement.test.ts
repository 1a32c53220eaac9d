// "Lock now" in the desktop window while a statement that never ends runs:
// the statement is stopped, the ledger locks, and status answers meanwhile.
import { describe, expect, it } from "vitest";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";

const appWindow = useAppWindow({ start: ledgerWithOneMember });

const neverEnding = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) AS c FROM n";

describe("locking during a statement that never ends", () => {
  it("stops the statement and locks", async () => {
    const { session, go, button, waitForText, invoke } = appWindow();
    await go("/settings", "Settings");
    await waitForText("Lock now");
    // Started from the page and left running: its answer is kept for later.
    await session.execute(
      `window.__neverEnding = window.__CORVANE__.invoke("db_query", { sql: arguments[0], params: [] })
         .then((rows) => ({ rows }), (error) => ({ error: String(error) }));
       return null;`,
      [neverEnding],
    );
    expect(await invoke("vault_status")).toMatchObject({ unlocked: true });
    expect(await invoke("db_query", { sql: "SELECT name FROM members", params: [] })).toEqual([{ name: "Asha Rao" }]);

    await session.click(await button("Lock now"));
    await waitForText("Welcome back");
    expect(await invoke("vault_status")).toMatchObject({ unlocked: false });
    expect(await session.executeAsync(`return await window.__neverEnding;`)).toEqual({ error: "locked" });
    await expect(invoke("db_query", { sql: "SELECT 1", params: [] })).rejects.toBe("locked");
  });
});
