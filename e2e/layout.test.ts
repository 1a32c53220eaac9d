// How the pages fit the window, with the scroll bars a desktop window draws:
// no table scrolls inside its card at the usual size, every route opens at
// its top, the sidebar fits the smallest window without cutting the member
// switcher, and toasts stand clear of every button, link and status line.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { PAGE_ROUTES } from "../web/shell/pageRoutes";
import { useApp } from "./support/app";
import { goClientSide, pageSettled } from "./support/clientRoute";
import { ROUTE_EXAMPLES } from "./support/routeExamples";
import { SCREENSHOT_SIZE, SMALL_WINDOW, screenshots } from "./support/screenshots";

const app = useApp({ path: "/", scrollbars: true });

function everyAddress(): string[] {
  const family = app().family!;
  return PAGE_ROUTES.flatMap((route) => ROUTE_EXAMPLES[route.path](family));
}

async function atSize(page: Page, size: { width: number; height: number }) {
  await page.setViewportSize(size);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

/** The tables of the page whose box scrolls sideways, named by their first heads. */
function scrollingTables(page: Page): Promise<string[]> {
  return page.evaluate(() =>
    [...document.querySelectorAll("main table")]
      .filter((table) => table.checkVisibility())
      .flatMap((table) => {
        for (let box = table.parentElement; box && box.tagName !== "MAIN"; box = box.parentElement) {
          if (!["auto", "scroll"].includes(getComputedStyle(box).overflowX)) continue;
          if (box.scrollWidth <= box.clientWidth) return [];
          const heads = [...table.querySelectorAll("th")].slice(0, 3).map((head) => head.textContent?.trim());
          return [`${heads.join(" / ")} (${box.scrollWidth} in ${box.clientWidth})`];
        }
        return [];
      }),
  );
}

/** The boxes `selector` finds that the box of `over` overlaps where they show (not scrolled out of view), by their text. */
function overlapped(page: Page, over: string, selector: string): Promise<string[]> {
  return page.evaluate(
    ([over, selector]) => {
      const stack = document.querySelector(over)!.getBoundingClientRect();
      const shownPart = (element: HTMLElement) => {
        const box = element.getBoundingClientRect();
        let [top, bottom, left, right] = [box.top, box.bottom, box.left, box.right];
        for (let clip = element.parentElement; clip; clip = clip.parentElement) {
          if (getComputedStyle(clip).overflow === "visible") continue;
          const edge = clip.getBoundingClientRect();
          [top, bottom, left, right] = [Math.max(top, edge.top), Math.min(bottom, edge.bottom), Math.max(left, edge.left), Math.min(right, edge.right)];
        }
        return { top, bottom, left, right };
      };
      return [...document.querySelectorAll<HTMLElement>(selector)]
        .filter((element) => element.checkVisibility() && !element.closest(over))
        .filter((element) => {
          const box = shownPart(element);
          return box.left < box.right && box.top < box.bottom && box.left < stack.right && box.right > stack.left && box.top < stack.bottom && box.bottom > stack.top;
        })
        .map((element) => element.innerText.trim() || element.getAttribute("aria-label") || element.tagName);
    },
    [over, selector] as const,
  );
}

describe("the pages fit the window", () => {
  it(
    "no table scrolls inside its card at 1380×900, on any route",
    async () => {
      const { page, expectNoProblems } = app().page;
      await atSize(page, SCREENSHOT_SIZE);
      const found: string[] = [];
      for (const address of everyAddress()) {
        await goClientSide(page, address);
        found.push(...(await scrollingTables(page)).map((table) => `${address}: ${table}`));
      }
      expect(found).toEqual([]);
      expectNoProblems();
    },
    600_000,
  );

  it("the investments page fits the smallest window: its tables pack inside their cards, on both tabs and every grouping", async () => {
    const { page, expectNoProblems } = app().page;
    await atSize(page, SMALL_WINDOW);
    await goClientSide(page, "/investments");
    const found: string[] = [];
    for (const tab of [/^Holding/, /^Sold/]) {
      await page.getByRole("button", { name: tab }).click();
      for (const grouping of ["class", "holder", "none"]) {
        await page.getByLabel("Group by").selectOption(grouping);
        await pageSettled(page);
        // The demo family has sold nothing whole: the sold tab may have no table.
        if (tab.source === "^Holding" && (await page.locator("main table").count()) === 0) found.push(`${grouping}: no table`);
        found.push(...(await scrollingTables(page)).map((table) => `${tab.source} by ${grouping}: ${table}`));
      }
    }
    expect(found).toEqual([]);
    expect(await page.locator("main").evaluate((main) => main.scrollWidth - main.clientWidth)).toBe(0);
    await page.getByRole("button", { name: /^Holding/ }).click();
    await page.getByLabel("Group by").selectOption("class");
    // The average cost stands under the price; the holder shows as an avatar and is still named to a screen reader.
    const row = page.locator("main tbody tr.row").first();
    expect(await row.locator("td").nth(3).innerText()).toMatch(/\navg ₹[\d,.]+$/);
    expect(await row.locator("td").nth(1).textContent()).toMatch(/^[A-Z]{1,2}\w+$/);
    await page.locator("main table").first().evaluate((table) => table.scrollIntoView({ block: "start" }));
    await screenshots(page, "investments", "page-small", { size: SMALL_WINDOW });
    expectNoProblems();
  });

  it("the market tiles keep each figure on one line, and the day's change beside the name, at both sizes", async () => {
    const { page, expectNoProblems } = app().page;
    await goClientSide(page, "/");
    for (const size of [SCREENSHOT_SIZE, SMALL_WINDOW]) {
      await atSize(page, size);
      const broken = await page.getByRole("region", { name: "Markets" }).evaluate((strip) =>
        [...strip.children].flatMap((tile) => {
          const [head, level, periods] = [...tile.children] as HTMLElement[];
          const [name, day] = [...head.children] as HTMLElement[];
          const figures = [name, day, level, ...periods.children] as HTMLElement[];
          const split = figures.filter((figure) => figure.getClientRects().length !== 1 || figure.offsetHeight > 24).map((figure) => figure.innerText);
          if (Math.abs(name.getBoundingClientRect().bottom - day.getBoundingClientRect().bottom) > 2) split.push(`${day.innerText} below ${name.innerText}`);
          return split;
        }),
      );
      expect(broken, `${size.width}×${size.height}`).toEqual([]);
    }
    expectNoProblems();
  });

  it(
    "every route opens at its top, whatever the page before was scrolled to",
    async () => {
      const { page, expectNoProblems } = app().page;
      await atSize(page, SMALL_WINDOW);
      const addresses = everyAddress();
      const found: string[] = [];
      for (const [index, address] of addresses.entries()) {
        await goClientSide(page, addresses[(index + addresses.length - 1) % addresses.length]);
        await page.locator("main").evaluate((main) => main.scrollTo(0, main.scrollHeight));
        await goClientSide(page, address);
        const { offset, headingTop } = await page.evaluate(() => ({
          offset: document.querySelector("main")!.scrollTop,
          headingTop: document.querySelector("main h1")!.getBoundingClientRect().top,
        }));
        if (offset !== 0 || headingTop < 0) found.push(`${address}: scrolled ${offset}, heading at ${headingTop}`);
      }
      expect(found).toEqual([]);
      // And through the sidebar, as a user goes.
      await goClientSide(page, "/settings");
      await page.locator("main").evaluate((main) => main.scrollTo(0, 500));
      await page.getByRole("navigation", { name: "Main" }).getByRole("link", { name: /^Wealth growth/ }).click();
      await pageSettled(page);
      expect(await page.locator("main").evaluate((main) => main.scrollTop)).toBe(0);
      expectNoProblems();
    },
    600_000,
  );

  it("the sidebar fits the smallest window: the switcher's text whole, its own scroll bar in its colours", async () => {
    const { page, expectNoProblems } = app().page;
    await goClientSide(page, "/");
    for (const size of [SCREENSHOT_SIZE, SMALL_WINDOW]) {
      await atSize(page, size);
      const switcher = page.getByRole("button", { name: /Whole family/ });
      const cut = await switcher.evaluate((button) =>
        [...button.querySelectorAll<HTMLElement>("span.truncate")].filter((text) => text.scrollWidth > text.clientWidth).map((text) => text.innerText),
      );
      expect(cut, `${size.width}×${size.height}`).toEqual([]);
      // Its scroll bar is drawn in the sidebar's colours, not the page's light ones.
      const colours = await page.locator(".sidebar-scroll").evaluate((box) => {
        const probe = document.createElement("span");
        box.append(probe);
        const colour = (token: string) => ((probe.style.color = `var(${token})`), getComputedStyle(probe).color);
        const wanted = `${colour("--side-2")} ${colour("--side")}`;
        probe.remove();
        return { shown: getComputedStyle(box).scrollbarColor, wanted };
      });
      expect(colours.shown).toBe(colours.wanted);
      // The footer's status lines stay in view at every size.
      for (const line of [/^Backup · /, /^Prices · /]) await expect.poll(() => page.getByRole("complementary").getByText(line).isVisible()).toBe(true);
      await screenshots(page, "layout", `sidebar-${size.width}`, { size });
    }
    expectNoProblems();
  });

  it("a toast moves nothing in the sidebar and brings up no scroll bar there at 1380×900", async () => {
    const { page, expectNoProblems } = app().page;
    await goClientSide(page, "/tax");
    await atSize(page, SCREENSHOT_SIZE);
    const sidebar = () =>
      page.locator("aside").evaluate((aside) => {
        const box = aside.querySelector(".sidebar-scroll")!;
        const at = (element: Element) => {
          const { left, top, width, height } = element.getBoundingClientRect();
          return `${element.textContent?.trim()} at ${left},${top} ${width}×${height}`;
        };
        return { controls: [...aside.querySelectorAll("a, button, p")].map(at), scrolls: box.scrollHeight > box.clientHeight };
      });
    const before = await sidebar();
    expect(before.scrolls).toBe(false);
    const other = page.getByRole("textbox", { name: /^Other/ }).first();
    await other.fill("13803");
    await other.press("Enter");
    await page.getByText("Saved", { exact: true }).waitFor();
    expect(await sidebar()).toEqual(before);
    await expect.poll(() => page.getByText("Saved", { exact: true }).count()).toBe(0);
    expectNoProblems();
  });

  it("toasts stand clear of every button, link and status line, at both sizes", async () => {
    const { page, expectNoProblems } = app().page;
    await goClientSide(page, "/tax");
    const other = page.getByRole("textbox", { name: /^Other/ }).first();
    for (const size of [SCREENSHOT_SIZE, SMALL_WINDOW]) {
      await atSize(page, size);
      // Two toasts, one over the other while both last.
      for (const amount of [`${size.width}1`, `${size.width}2`]) {
        await other.fill(amount);
        await other.press("Enter");
        await page.getByText("Saved", { exact: true }).last().waitFor();
      }
      await screenshots(page, "layout", `toasts-${size.width}`, { size });
      const stack = '[aria-live="polite"] > div';
      // Once the sidebar has made room for the stack as it stands now.
      await expect.poll(() => overlapped(page, stack, "button, a, [role=menuitem], aside p"), { message: `${size.width}×${size.height}` }).toEqual([]);
      await expect.poll(() => page.getByText("Saved", { exact: true }).count()).toBe(0);
    }
    expectNoProblems();
  });
});
