// The keyboard in the real window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver, with real key events): a dialog opened from its button
// keeps Tab and Shift+Tab inside it, and Escape gives focus back to the button;
// a form that follows a type picker opens with focus on its Name.
import { describe, expect, it } from "vitest";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";
import { waitFor } from "./support/processes";

const appWindow = useAppWindow({ start: ledgerWithOneMember });

const TAB = "\uE004";
const ENTER = "\uE007";
const ESCAPE = "\uE00C";

// Where focus is: inside the open dialog or not, and the focused control's name.
const focusScript = `const active = document.activeElement;
  const dialog = document.querySelector('[role="dialog"]');
  return { inDialog: !!dialog && dialog.contains(active), name: (active.getAttribute("aria-label") || active.textContent || active.id || active.tagName).trim() };`;

type Focus = { inDialog: boolean; name: string };

describe("the keyboard in the desktop window", () => {
  it("goes round Add family member with Tab and Shift+Tab, and Escape puts focus back on Add member", async () => {
    const { session, go, waitForText, button } = appWindow();
    await go("/members", "Family members");
    await waitForText("Asha Rao");
    await session.execute(`[...document.querySelectorAll("button")].find((each) => each.textContent.trim() === "Add member").focus(); return null;`);
    await session.pressKeys([ENTER]);
    await waitForText("Add family member");
    await waitFor("focus in the dialog", async () => ((await session.execute<Focus>(focusScript)).inDialog ? true : undefined));

    const stops = await session.execute<number>(
      `return [...document.querySelector('[role="dialog"]').querySelectorAll("a[href], button, input, select, textarea, [tabindex]")].filter((each) => each.tabIndex >= 0 && !each.disabled && each.getClientRects().length > 0).length;`,
    );
    expect(stops).toBeGreaterThan(3);
    const visited: Focus[] = [];
    for (let i = 0; i <= stops; i++) {
      await session.pressKeys([TAB]);
      visited.push(await session.execute<Focus>(focusScript));
    }
    for (let i = 0; i <= stops; i++) {
      await session.pressKeys([{ key: TAB, shift: true }]);
      visited.push(await session.execute<Focus>(focusScript));
    }
    expect(visited.filter((focus) => !focus.inDialog)).toEqual([]);
    // All the way round: a full lap of Tabs comes back to the stop it left.
    expect(visited[stops].name).toBe(visited[0].name);

    await session.pressKeys([ESCAPE]);
    await waitFor("the dialog to close", async () => ((await session.execute<boolean>(`return !document.querySelector('[role="dialog"]');`)) ? true : undefined));
    expect(await session.execute<boolean>(`return document.activeElement === arguments[0];`, [await button("Add member")])).toBe(true);
    expect(await session.title()).toBe("Family members · Corvane");
  });

  it("opens Add car loan after its picker with focus on Name, and Escape puts focus back on Add loan", async () => {
    const { session, go, waitForText, button } = appWindow();
    await go("/loans", "Loans");
    await session.click(await button("Add loan"));
    await waitForText("What kind of loan?");
    await session.execute(`[...document.querySelectorAll('[role="dialog"] button')].find((each) => each.textContent.trim().startsWith("Car loan")).focus(); return null;`);
    await session.pressKeys([ENTER]);
    await waitForText("Add car loan");
    const focusedLabel = `const active = document.activeElement; return active.labels && active.labels[0] ? active.labels[0].textContent.trim() : active.tagName;`;
    await waitFor("focus on Name", async () => ((await session.execute<string>(focusedLabel)) === "Name" ? true : undefined));
    await session.pressKeys([ESCAPE]);
    await waitFor("the dialog to close", async () => ((await session.execute<boolean>(`return !document.querySelector('[role="dialog"]');`)) ? true : undefined));
    expect(await session.execute<boolean>(`return document.activeElement === arguments[0];`, [await button("Add loan")])).toBe(true);
  });
});
