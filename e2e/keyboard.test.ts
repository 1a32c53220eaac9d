// The app from the keyboard in Chromium: dialogs keep focus and give it back,
// the member menu's keys, a folding row opened with Enter, a wide table at
// the smallest window, the skip link, and what a change of page does to
// focus, scroll and the window title.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useApp } from "./support/app";
import { pageSettled } from "./support/clientRoute";
import { MAIN_DIALOGS } from "./support/mainDialogs";
import { SMALL_WINDOW } from "./support/screenshots";

const app = useApp({ path: "/" });

/** What has focus: its accessible name (or text), and whether it is inside the open dialog and inside `main`. */
const focus = (page: Page) =>
  page.evaluate(() => {
    const active = document.activeElement as HTMLElement;
    return {
      name: (active.getAttribute("aria-label") || active.innerText || active.tagName).replace(/\s+/g, " ").trim(),
      inDialog: !!active.closest('[role="dialog"]'),
      inMain: !!active.closest("main"),
    };
  });

const tabStopsInDialog = (page: Page) =>
  page.getByRole("dialog").evaluate(
    (dialog) => [...dialog.querySelectorAll<HTMLElement>("a[href], button, input, select, textarea, [tabindex]")].filter(
      (each) => each.tabIndex >= 0 && !(each as HTMLButtonElement).disabled && each.getClientRects().length > 0,
    ).length,
  );

async function opened(path: string): Promise<Page> {
  const { page } = await app().open(path);
  await pageSettled(page);
  return page;
}

describe("the keyboard", () => {
  it.each(MAIN_DIALOGS.map((dialog) => [dialog.name, dialog] as const))(
    "keeps Tab and Shift+Tab inside %s, and Escape gives focus back to its opener",
    async (_, dialog) => {
      const page = await opened(dialog.path(app().family!));
      const opener = dialog.opener(page);
      await opener.focus();
      await page.keyboard.press("Enter");
      await page.getByRole("dialog").waitFor();
      const stops = await tabStopsInDialog(page);
      const lap: boolean[] = [];
      for (let i = 0; i < stops + 2; i++) {
        await page.keyboard.press("Tab");
        lap.push((await focus(page)).inDialog);
      }
      for (let i = 0; i < stops + 2; i++) {
        await page.keyboard.press("Shift+Tab");
        lap.push((await focus(page)).inDialog);
      }
      expect(lap.every(Boolean), `focus left the dialog: ${lap}`).toBe(true);
      await page.keyboard.press("Escape");
      await page.getByRole("dialog").waitFor({ state: "detached" });
      expect(await opener.evaluate((element) => element === document.activeElement)).toBe(true);
    },
  );

  it.each([
    { path: "/fixed", opener: "Add holding", picks: [["What would you like to add?", /^Fixed deposit/]], form: "Add FD" },
    { path: "/property", opener: "Add property or gold", picks: [["What would you like to add?", /^Real estate/], ["What kind of property?", /^Plot for investment/]], form: "Add property" },
    { path: "/loans", opener: "Add loan", picks: [["What kind of loan?", /^Car loan/]], form: "Add car loan" },
  ] as const)("opens $form after its pickers with focus on Name, and gives focus back to $opener at the end", async ({ path, opener: name, picks, form }) => {
    const page = await opened(path);
    const opener = page.locator("header").getByRole("button", { name, exact: true });
    await opener.focus();
    await page.keyboard.press("Enter");
    for (const [title, choice] of picks) {
      const picker = page.getByRole("dialog", { name: title });
      await picker.getByRole("button", { name: choice }).focus();
      await page.keyboard.press("Enter");
    }
    const dialog = page.getByRole("dialog", { name: form });
    await dialog.waitFor();
    await expect.poll(() => dialog.getByLabel("Name", { exact: true }).evaluate((field) => field === document.activeElement)).toBe(true);
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    expect(await opener.evaluate((element) => element === document.activeElement)).toBe(true);
  });

  it("moves through the fund search's results with the arrow keys, picks with Enter and goes back to the box with Escape", async () => {
    const page = await opened("/investments");
    await page.getByRole("button", { name: "Add investment" }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByRole("button", { name: /^Mutual fund/ }).click();
    const box = dialog.getByLabel("Search");
    await box.fill("direct");
    const list = dialog.getByRole("listbox", { name: "Results" });
    const results = list.getByRole("option");
    await expect.poll(() => results.count()).toBeGreaterThan(1);
    const selected = () => list.getByRole("option", { selected: true }).innerText();
    await box.press("ArrowDown");
    expect(await results.first().evaluate((option) => option === document.activeElement)).toBe(true);
    const first = await selected();
    await page.keyboard.press("ArrowDown");
    const second = await selected();
    expect(second).not.toBe(first);
    await page.keyboard.press("ArrowUp");
    expect(await selected()).toBe(first);
    // Escape goes back to the box and leaves the dialog open; Up from the first result does too.
    await page.keyboard.press("Escape");
    expect(await box.evaluate((field) => field === document.activeElement)).toBe(true);
    expect(await dialog.isVisible()).toBe(true);
    await box.press("ArrowDown");
    await page.keyboard.press("ArrowUp");
    expect(await box.evaluate((field) => field === document.activeElement)).toBe(true);
    // Enter picks the result in focus.
    await box.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await page.getByRole("dialog", { name: new RegExp(`^First transaction · ${second.split("\n")[0].slice(0, 12)}`) }).waitFor();
    await page.keyboard.press("Escape");
  });

  it("gives focus back to Add member after a save, the new member in the list", async () => {
    const page = await opened("/members");
    const opener = page.getByRole("button", { name: "Add member" });
    await opener.focus();
    await page.keyboard.press("Enter");
    const dialog = page.getByRole("dialog", { name: "Add family member" });
    await dialog.getByLabel("Full name").fill("Ravi Rao");
    await page.keyboard.press("Enter");
    await dialog.waitFor({ state: "detached" });
    await page.getByText("Ravi Rao").first().waitFor();
    expect(await opener.evaluate((element) => element === document.activeElement)).toBe(true);
  });

  it("runs the member menu from its keys", async () => {
    const page = await opened("/");
    const family = app().family!;
    const button = page.getByRole("complementary").getByRole("button", { name: /Whole family/ });
    await button.focus();
    await page.keyboard.press("ArrowDown");
    const menu = page.getByRole("menu");
    await menu.waitFor();
    expect((await focus(page)).name).toBe("Whole family");
    await page.keyboard.press("ArrowDown");
    expect((await focus(page)).name).toContain(family.members.asha.name);
    await page.keyboard.press("End");
    expect((await focus(page)).name).toBe("Manage members…");
    await page.keyboard.press("ArrowDown");
    expect((await focus(page)).name).toBe("Whole family");
    await page.keyboard.press("ArrowUp");
    expect((await focus(page)).name).toBe("Manage members…");
    await page.keyboard.press("Home");
    expect((await focus(page)).name).toBe("Whole family");

    await page.keyboard.press("Escape");
    await menu.waitFor({ state: "detached" });
    expect(await button.evaluate((element) => element === document.activeElement)).toBe(true);

    await page.keyboard.press("ArrowUp");
    await menu.waitFor();
    expect((await focus(page)).name).toBe("Manage members…");
    await page.keyboard.press("Tab");
    await menu.waitFor({ state: "detached" });

    await button.focus();
    await page.keyboard.press("Enter");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await menu.waitFor({ state: "detached" });
    const picked = page.getByRole("complementary").getByRole("button", { name: new RegExp(family.members.asha.name) });
    await picked.waitFor();
    expect(await picked.evaluate((element) => element === document.activeElement)).toBe(true);
    await picked.press("Enter");
    await page.keyboard.press("Enter");
    await page.getByRole("complementary").getByRole("button", { name: /Whole family/ }).waitFor();
  });

  it("opens a folded year of the loan schedule with Enter", async () => {
    const page = await opened(`/loans/${app().family!.assets.homeLoan.id}`);
    const folded = page.locator('button[aria-expanded="false"]').filter({ hasText: /^FY / }).first();
    const year = (await folded.innerText()).slice(0, 10);
    const rowsBefore = await page.locator("tbody tr").count();
    await folded.focus();
    await page.keyboard.press("Enter");
    await page.locator('button[aria-expanded="true"]').filter({ hasText: year }).waitFor();
    expect(await page.locator("tbody tr").count()).toBeGreaterThan(rowsBefore);
  });

  it("reaches and scrolls a wide table at the smallest window, and a row that takes focus keeps its name in view", async () => {
    // The loans table still scrolls there (the holdings tables pack to fit).
    const page = await opened("/loans");
    await page.setViewportSize(SMALL_WINDOW);
    const box = page.getByRole("region").filter({ has: page.locator("tbody tr[tabindex]") }).first();
    await box.waitFor();
    expect(await box.evaluate((element) => element.tabIndex)).toBe(0);
    await box.focus();
    await page.keyboard.press("ArrowRight");
    await page.waitForFunction((element) => element!.scrollLeft > 0, await box.elementHandle());

    // From the last column's head the box is scrolled to its end; the next Tab is the first row.
    await box.locator("thead button").last().focus();
    await page.keyboard.press("Tab");
    const shown = await page.evaluate(() => {
      const row = document.activeElement as HTMLTableRowElement;
      const frame = row.closest('[role="region"]')!.getBoundingClientRect();
      const name = row.cells[0].getBoundingClientRect();
      return { isRow: row.tagName === "TR", nameInView: name.left >= frame.left - 1 && name.right <= frame.right + 1 };
    });
    expect(shown).toEqual({ isRow: true, nameInView: true });
  });

  it("hears the range toggles as one named group", async () => {
    const page = await opened("/");
    const range = page.getByRole("group", { name: "Range" });
    await range.getByRole("button", { name: "All" }).waitFor();
  });

  it("starts every page with a skip link that lands in the page's column", async () => {
    const page = await opened("/investments");
    await page.locator("body").focus();
    await page.keyboard.press("Tab");
    expect((await focus(page)).name).toBe("Skip to content");
    await page.keyboard.press("Enter");
    expect(await focus(page)).toMatchObject({ name: "Investments", inMain: true });
    await page.keyboard.press("Tab");
    expect((await focus(page)).inMain).toBe(true);
  });

  it("names the page in the window title, puts focus on its heading and opens it at its top", async () => {
    const page = await opened("/settings");
    expect(await page.title()).toBe("Settings · Corvane");
    await page.locator("main").evaluate((main) => main.scrollTo(0, 500));
    expect(await page.locator("main").evaluate((main) => main.scrollTop)).toBeGreaterThan(0);
    await page.getByRole("navigation", { name: "Main" }).getByRole("link", { name: "Wealth growth" }).click();
    await pageSettled(page);
    expect(await page.title()).toBe("Wealth growth · Corvane");
    expect(await focus(page)).toMatchObject({ name: "Wealth growth", inMain: true });
    expect(await page.locator("main").evaluate((main) => main.scrollTop)).toBe(0);

    // A holding's page is named by its heading.
    const infy = app().family!.instruments.infy;
    await page.evaluate((to) => {
      history.pushState(null, "", to);
      dispatchEvent(new PopStateEvent("popstate"));
    }, `/investments/${infy.id}-${infy.memberId}`);
    await pageSettled(page);
    expect(await page.title()).toBe(`${infy.name} · Corvane`);
  });
});
