// The family pages in the real window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver): a member added through the dialog, an emergency topic
// saved when its box is left, and the sheet's print preview opened and closed.
import { describe, expect, it } from "vitest";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";
import { waitFor } from "./support/processes";

const appWindow = useAppWindow({ start: ledgerWithOneMember });

describe("the family pages in the desktop window", () => {
  it("adds a member through the dialog", async () => {
    const { go, waitForText, press, typeInto, invoke } = appWindow();
    await go("/members", "Family members");
    await waitForText("Everyone whose money you track.");
    // The dialog gives a new member the next colour once the list is known.
    await waitForText("Asha Rao");
    await press("Add member");
    await waitForText("Add family member");
    await typeInto("Full name", "Vikram Rao");
    await typeInto("PAN", "ajvpr7315k");
    await press("Add member", { within: '[role="dialog"]' });
    await waitForText("Vikram Rao");
    expect(await invoke("db_query", { sql: "SELECT name, pan, color FROM members ORDER BY sort", params: [] })).toEqual([
      { name: "Asha Rao", pan: null, color: "#102A23" },
      { name: "Vikram Rao", pan: "AJVPR7315K", color: "#087F5B" },
    ]);
  });

  it("saves an emergency topic when its box is left and opens the print preview", async () => {
    const { session, go, waitForText, press, typeInto, invoke } = appWindow();
    await go("/vault?tab=emergency", "Documents vault");
    await waitForText("The letter");
    await typeInto("Where things are", "Locker 214, SBI Jayanagar.");
    await session.execute(`document.activeElement.blur(); return null;`);
    await waitForText("Saved ");
    expect(await invoke("db_query", { sql: "SELECT title, body FROM notes WHERE kind = 'emergency'", params: [] })).toEqual([
      { title: "Where things are", body: "Locker 214, SBI Jayanagar." },
    ]);

    await waitFor("the print button", async () =>
      (await session.execute<boolean>(`return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Print or save as PDF" && !b.disabled);`)) ? true : undefined,
    );
    await press("Print or save as PDF");
    await waitForText("Left out because they're blank: If you're reading this, People to call, Access.");
    expect(await session.execute(`return [document.body.classList.contains("printing-report"), !!document.getElementById("print-report")];`)).toEqual([true, true]);
    await press("Close", { within: "#print-report" });
    await waitFor("the preview to close", async () => ((await session.execute<boolean>(`return !document.getElementById("print-report");`)) ? true : undefined));
    expect(await session.execute(`return document.body.classList.contains("printing-report");`)).toBe(false);
  });
});
