// The settings page in the real desktop window: the master password is
// changed in WebKit as in Chromium, and only the new one unlocks.
import { readFile } from "node:fs/promises";
import { describe, expect, it } from "vitest";
import { useAppWindow } from "./support/appWindow";
import { reportPath } from "./support/paths";
import { waitFor } from "./support/processes";
import { captureDisplay } from "./support/xvfb";

const appWindow = useAppWindow();

describe("the settings page in the desktop window", () => {
  it("changes the master password, refusing a mismatched repeat first", async () => {
    const { session, display, field, button, go, pageText, waitForText, invoke } = appWindow();
    await invoke("vault_create", { password: "a family sentence" });
    await invoke("db_execute", { sql: "INSERT INTO members(name, relation, sort) VALUES ('Asha Rao', 'Self', 1)", params: [] });
    await go("/settings", "Settings");
    await waitForText("Change master password");

    await session.click(await button("Change master password"));
    await waitForText("Repeat new password");
    await session.type(await field("Current password"), "a family sentence");
    await session.type(await field("New password"), "a longer family sentence");
    await session.type(await field("Repeat new password"), "a longer family sentense");
    await session.click(await button("Change"));
    await waitForText("New passwords don't match");

    await session.execute(`document.querySelectorAll('input[type="password"]')[2].select(); return null;`);
    await session.type(await field("Repeat new password"), "a longer family sentence");
    await session.click(await button("Change"));
    await waitForText("Password changed. Your recovery key still works.");
    await waitFor("the dialog to close", async () => (!(await pageText()).includes("Repeat new password") ? true : undefined));
    // The display lags the page: two frames later it shows the closed dialog and the toast, not a frame of the close.
    await session.execute(`return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(null))));`);
    const shot = reportPath("shell-settings-password-changed.png");
    await captureDisplay(display, await session.windowRect(), shot);
    expect((await readFile(shot)).subarray(1, 4).toString()).toBe("PNG");

    await session.click(await button("Lock now"));
    await waitForText("Welcome back");
    await session.type(await field("Master password"), "a family sentence");
    await session.click(await button("Unlock"));
    await waitForText("Wrong password");
    await session.execute(`document.querySelector('input[type="password"]').select(); return null;`);
    await session.type(await field("Master password"), "a longer family sentence");
    await session.click(await button("Unlock"));
    await waitForText("Lock now");
  });
});
