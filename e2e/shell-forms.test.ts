// The kit's form in the real window (WebKitGTK under Xvfb, driven by
// WebKitWebDriver), with real key events: Enter pressed twice quickly in the
// "Add family member" dialog stores one member, and a date of birth in the
// future is refused with nothing stored until it is mended.
import { describe, expect, it } from "vitest";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";
import { waitFor } from "./support/processes";

const appWindow = useAppWindow({ start: ledgerWithOneMember });
const ENTER = "\uE007";
const BACKSPACE = "\uE003";
const named = async (name: string) =>
  appWindow().invoke<{ name: string; dob: string | null }[]>("db_query", { sql: "SELECT name, dob FROM members WHERE name = ?", params: [name] });
const dialogOpen = () => appWindow().session.execute<boolean>(`return document.querySelector('[role="dialog"]') !== null;`);

async function openMemberDialog() {
  const { go, waitForText, press } = appWindow();
  await go("/members");
  await waitForText("Asha Rao");
  await press("Add member");
  await waitForText("Add family member");
}

describe("the kit's form in the desktop window", () => {
  it("stores one member when Enter is pressed twice quickly", async () => {
    const { session, field, waitForText } = appWindow();
    await openMemberDialog();
    await session.type(await field("Full name"), `Vikram Rao${ENTER}${ENTER}`);
    await waitFor("the dialog to close", async () => ((await dialogOpen()) ? undefined : true));
    await waitForText("Vikram Rao");
    expect(await named("Vikram Rao")).toEqual([{ name: "Vikram Rao", dob: null }]);
  });

  it("refuses a date of birth in the future, stores nothing, and clears the sentence once the date is mended", async () => {
    const { session, field, waitForText, pageText } = appWindow();
    await openMemberDialog();
    await session.type(await field("Full name"), "Meera Rao");
    const dob = await field("Date of birth (optional)");
    await session.type(dob, `01/01/2030${ENTER}`);
    await waitForText("On or before ");
    await session.type(await field("Full name"), ENTER);
    await waitForText("On or before ");
    expect(await dialogOpen()).toBe(true);
    expect(await named("Meera Rao")).toEqual([]);

    await session.type(dob, `${BACKSPACE.repeat(4)}2019`);
    await waitFor("the sentence to clear", async () => ((await pageText()).includes("On or before ") ? undefined : true));
    await session.type(dob, ENTER);
    await waitFor("the dialog to close", async () => ((await dialogOpen()) ? undefined : true));
    expect(await named("Meera Rao")).toEqual([{ name: "Meera Rao", dob: "2019-01-01" }]);
  });
});
