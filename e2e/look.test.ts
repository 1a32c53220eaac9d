// The look of the demo family's pages in both themes, at the usual window and
// the smallest: screenshots of each page for a person to look at, axis labels
// of the dashboard's charts and the fixed-income ladder that never overlap,
// and toasts that keep clear of the page's column.
import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useApp } from "./support/app";
import { SCREENSHOT_SIZE, SMALL_WINDOW, screenshots } from "./support/screenshots";

type Box = { x: number; y: number; width: number; height: number; text: string };

/** The boxes of the inked text of each label, not of the element around it (a ladder label overflows its column). */
async function textBoxes(labels: Locator): Promise<Box[]> {
  return labels.evaluateAll((elements) =>
    elements.flatMap((element) => {
      const text = element.textContent?.trim() ?? "";
      if (text === "") return [];
      // An SVG text's own box is its ink; an HTML label's is its column, so take its text's.
      const range = document.createRange();
      range.selectNodeContents(element);
      const { x, y, width, height } = (element instanceof SVGElement ? element : range).getBoundingClientRect();
      return [{ x, y, width, height, text }];
    }),
  );
}

/** The pairs of labels that overlap, as "<one> over <other>". */
function overlapping(boxes: readonly Box[]): string[] {
  const pairs: string[] = [];
  for (let i = 0; i < boxes.length; i++) {
    for (let j = i + 1; j < boxes.length; j++) {
      const [a, b] = [boxes[i], boxes[j]];
      const apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      if (!apart) pairs.push(`${a.text} over ${b.text}`);
    }
  }
  return pairs;
}

/** Each chart axis's tick labels (and the ladder's month row) on the page, one list of boxes per axis. */
async function axes(page: Page): Promise<{ name: string; boxes: Box[] }[]> {
  const found: { name: string; boxes: Box[] }[] = [];
  // Recharts draws each axis's labels in a group of their own, apart from the axis line.
  const chartAxes = page.locator(".recharts-cartesian-axis-tick-labels");
  for (let i = 0; i < (await chartAxes.count()); i++) {
    found.push({ name: `chart axis ${i + 1}`, boxes: await textBoxes(chartAxes.nth(i).locator("text")) });
  }
  const ladder = page.locator("section").filter({ has: page.getByRole("heading", { name: "Maturing, month by month" }) });
  if ((await ladder.count()) > 0) found.push({ name: "ladder months", boxes: await textBoxes(ladder.locator('[aria-hidden="true"] > span')) });
  return found;
}

const heading = (page: Page, name: string) => page.getByRole("heading", { name, level: 1 }).waitFor();

describe("the look", () => {
  const app = useApp({ path: "/" });

  it.each([
    ["the dashboard", "/", "Rao Family", 6],
    ["the fixed-income page", "/fixed", "Fixed income", 1],
  ])("%s writes no axis label over another, at either window size", async (_, path, title, atLeast) => {
    const { page, expectNoProblems } = await app().open(path);
    await heading(page, title);
    for (const size of [SCREENSHOT_SIZE, SMALL_WINDOW]) {
      await page.setViewportSize(size);
      // Charts lay out again after the resize.
      await expect
        .poll(async () => (await axes(page)).filter((axis) => axis.boxes.length > 0).length)
        .toBeGreaterThanOrEqual(atLeast);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      for (const axis of await axes(page)) expect(overlapping(axis.boxes), `${axis.name} at ${size.width}×${size.height}`).toEqual([]);
    }
    expectNoProblems();
  });

  it("shows every page it mended in both themes at both sizes", async () => {
    const family = app().family!;
    const fund = family.instruments.flexi;
    const pages: [string, string, string][] = [
      ["dashboard", "/", "Rao Family"],
      ["investments", "/investments", "Investments"],
      ["fund", `/investments/${fund.id}-${fund.memberId}`, fund.name],
      ["fixed-income", "/fixed", "Fixed income"],
      ["property", `/property/${family.assets.kothrudFlat.id}`, family.assets.kothrudFlat.name],
      ["loan", `/loans/${family.assets.homeLoan.id}`, family.assets.homeLoan.name],
      ["members", "/members", "Family members"],
      ["documents", "/vault", "Documents vault"],
      ["growth", "/reports", "Wealth growth"],
    ];
    for (const [name, path, title] of pages) {
      const { page, expectNoProblems } = await app().open(path);
      await heading(page, title);
      await page.waitForLoadState("networkidle");
      await screenshots(page, "look", name);
      await screenshots(page, "look", `${name}-small`, { size: SMALL_WINDOW });
      expectNoProblems();
      await page.close();
    }
  });

  it("keeps toasts off the page's column, where dialogs and tables keep their actions, and above Lock now", async () => {
    const { page, expectNoProblems } = await app().open("/");
    await heading(page, "Rao Family");
    await page.getByRole("button", { name: "Refresh prices" }).click();
    const toast = page.locator("[aria-live] div > div").filter({ hasText: "Prices updated" });
    await toast.waitFor();
    const [box, main, lock] = [await toast.boundingBox(), await page.locator("main").boundingBox(), await page.getByRole("button", { name: "Lock now" }).boundingBox()];
    expect(box!.x + box!.width).toBeLessThanOrEqual(main!.x);
    // Nor over the sidebar's own action at its foot.
    expect(box!.y + box!.height).toBeLessThanOrEqual(lock!.y);
    expectNoProblems();
  });
});
