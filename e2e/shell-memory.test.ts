// Nothing secret that crossed the bridge outlives "Lock now" in the app's own
// process: after a ledger is set up in the window, a member given a PAN, a
// lock and an unlock with the password, a read of the app's writable memory
// (/proc/<pid>/mem) finds neither the master password, the recovery key, the
// member's name nor the PAN as a message or reply holds them (a JSON string,
// in quotes). The secrets are typed on the X display's keyboard, as a user
// types them, and the recovery key is read from the page's own process: the
// test driver talks to the page through the app's process, and whatever it
// sent or read there would be found. The page's process holding the name and
// PAN while they show proves the reading finds what is there. Once the
// memory is read, the locked page's document is checked to hold neither.
//
// What is not looked for: WebKit's own copies of a field's text as it is
// typed (its input-method support hands the app's process the text around
// the caret), bare strings that now and then outlive a lock in its memory.
// Our code cannot reach them; the README says so.
import { describe, expect, it } from "vitest";
import { pressKeys, typeText, windowTitled } from "./support/desktop";
import { useAppWindow } from "./support/appWindow";
import { appBinary, reportPath } from "./support/paths";
import { descendantRunning, matchesInMemory, occurrencesInMemory } from "./support/processMemory";
import { waitFor } from "./support/processes";
import { captureDisplay } from "./support/xvfb";

const PASSWORD = "quillfeather window passphrase 4127";
const NAME = "Zorawar Quillfeather";
const PAN = "QZXPW4127K";
const RECOVERY_KEY = /[0-9A-F]{4}(?:-[0-9A-F]{4}){7}/g;
const RECOVERY_KEY_LENGTH = 39;
const QUOTED_RECOVERY_KEY = /"[0-9A-F]{4}(?:-[0-9A-F]{4}){7}"/g;
const quoted = (text: string) => `"${text}"`;

const appWindow = useAppWindow();

// Gives the keyboard to the control that a label (or an aria-label) names.
const focusScript = `const label = [...document.querySelectorAll("label")].find((each) => each.textContent.trim().startsWith(arguments[0]));
  const control = label ? label.control : document.querySelector('[aria-label="' + arguments[0] + '"]');
  control?.focus();
  return control !== null && control !== undefined && document.activeElement === control;`;
const shownScript = `return arguments[0] === "dialog closed" ? !document.querySelector('[role="dialog"]')
  : [...document.querySelectorAll("button, h1, [aria-label]")].some((each) => each.textContent.trim() === arguments[0] || each.getAttribute("aria-label") === arguments[0]);`;

describe("the app's memory after a lock", () => {
  it("holds no password, recovery key, name or PAN", async () => {
    const { session, display, go, press } = appWindow();
    const main = await windowTitled(display, /Corvane$/);
    const app = await descendantRunning({ program: appBinary() });
    const page = await descendantRunning({ name: "WebKitWebProces" }, app);
    // Waits for `what`; the display is kept as a picture when it never shows.
    const shows = (what: string) =>
      waitFor(`the window to show ${what}`, async () => ((await session.execute<boolean>(shownScript, [what])) ? true : undefined)).catch(async (error) => {
        await captureDisplay(display, { x: 0, y: 0, width: 1600, height: 1000 }, reportPath("shell-memory-failure.png"));
        throw error;
      });
    // Typed on the display's keyboard into the control that `label` names;
    // done once the page has taken every key (only the count comes back).
    const typeInto = async (label: string, text: string) => {
      await waitFor(`a control labelled ${label}`, async () => ((await session.execute<boolean>(focusScript, [label])) ? true : undefined));
      await typeText(display, main, text);
      await waitFor(`${label} to take the keys`, async () =>
        (await session.execute<number>("return document.activeElement.value.length;")) === text.length ? true : undefined,
      );
    };
    const lockNow = async () => {
      await press("Lock now");
      await shows("Unlock");
    };

    await typeInto("Master password", PASSWORD);
    await typeInto("Repeat password", PASSWORD);
    await pressKeys(display, main, "Return");
    await shows("Recovery key");
    const recoveryKeys = await matchesInMemory(page, RECOVERY_KEY, RECOVERY_KEY_LENGTH);
    expect(recoveryKeys.length).toBeGreaterThan(0);
    await session.execute(`document.querySelector('input[type="checkbox"]').click(); return null;`);
    await press("Continue");

    await typeInto("Your name", NAME);
    await pressKeys(display, main, "Return");
    await shows("Lock now");
    await go("/members", "Family members");
    await shows("Edit");
    await press("Edit");
    await typeInto("PAN", PAN);
    await press("Save changes");
    await shows("dialog closed");

    await lockNow();
    await typeInto("Master password", PASSWORD);
    await pressKeys(display, main, "Return");
    await shows("Lock now");
    await go("/members", "Family members");
    const shown = await occurrencesInMemory(page, [quoted(NAME), quoted(PAN)]);
    expect(shown[quoted(NAME)]).toBeGreaterThan(0);
    expect(shown[quoted(PAN)]).toBeGreaterThan(0);
    await lockNow();

    const secrets = [PASSWORD, NAME, PAN, ...recoveryKeys].map(quoted);
    expect(await occurrencesInMemory(app, secrets)).toEqual(Object.fromEntries(secrets.map((secret) => [secret, 0])));
    expect(await matchesInMemory(app, QUOTED_RECOVERY_KEY, RECOVERY_KEY_LENGTH + 2)).toEqual([]);

    // Only now may the driver carry the secrets: the locked page holds none, nor the chart library's span.
    const pageHolds = `const html = document.documentElement.outerHTML;
      return { secrets: arguments[0].filter((secret) => html.includes(secret)), span: document.getElementById("recharts_measurement_span") !== null };`;
    expect(await session.execute(pageHolds, [[NAME, PAN]])).toEqual({ secrets: [], span: false });
  }, 300_000);
});
