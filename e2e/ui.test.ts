// The UI kit, charts and page blocks in Chromium: a gallery page built only
// for this test renders each of them in its states under the app's content
// security policy, in the light and the dark set, without a console error.
import { afterAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { serveGallery, type ServedGallery } from "./gallery/serveGallery";
import { launchChromium, type Browser } from "./support/chromium";
import { reportPath } from "./support/paths";
import { startOnce } from "./support/startOnce";

let gallery: ServedGallery;
let browser: Browser;

startOnce(async () => {
  gallery = await serveGallery();
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await gallery?.stop();
});

type Opened = { page: Page; problems: string[] };

async function openGallery(query: string): Promise<Opened> {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1380, height: 900 });
  const problems: string[] = [];
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => problems.push(`request failed: ${request.url()}`));
  await page.addInitScript(() => {
    document.addEventListener("securitypolicyviolation", (event) =>
      console.error(`CSP violation: ${event.violatedDirective} ${event.blockedURI}`),
    );
  });
  await page.goto(`${gallery.url}${query}`);
  await page.getByRole("heading", { level: 1 }).waitFor();
  await page.evaluate(() => document.fonts.ready);
  return { page, problems };
}

describe("the kit gallery", () => {
  it.each(["light", "dark"])("shows every component in the %s set", async (theme) => {
    const { page, problems } = await openGallery(theme === "dark" ? "?dark" : "");
    // An error under a date field, and one toast of each tone.
    const maturity = page.getByLabel("Maturity date");
    await maturity.fill("31/02/2024");
    await maturity.press("Enter");
    await page.getByText("Use DD/MM/YYYY").waitFor();
    await page.getByRole("button", { name: "Show a toast" }).click();
    await page.getByRole("button", { name: "Show an error" }).click();
    // The gallery's field with a sentence of the page's own is an alert too.
    await page.getByRole("alert").filter({ hasText: "Could not reach the price service" }).waitFor();
    await page.screenshot({ path: reportPath(`ui-gallery-${theme}.png`), fullPage: true, animations: "disabled" });

    await page.getByRole("button", { name: "Edit member" }).click();
    await page.getByRole("button", { name: "Remove", exact: true }).click();
    await page.getByRole("dialog", { name: "Remove Ravi?" }).waitFor();
    await page.screenshot({ path: reportPath(`ui-dialog-${theme}.png`), animations: "disabled" });
    expect(problems).toEqual([]);
    await page.close();
  });

  it.each(["light", "dark"])("shows every chart and page block in the %s set", async (theme) => {
    const { page, problems } = await openGallery(theme === "dark" ? "?charts&dark" : "?charts");
    await page.locator(".recharts-surface").first().waitFor();
    await page.getByText("Your wealth chart appears once there is some history.").waitFor();
    await page.screenshot({ path: reportPath(`charts-gallery-${theme}.png`), fullPage: true, animations: "disabled" });
    expect(await page.locator(".recharts-surface").count()).toBeGreaterThanOrEqual(10);
    expect(await page.getByRole("img", { name: /^Allocation, one dot per 1% of assets: Property 49%/ }).count()).toBe(1);
    // The tooltip of a chart, drawn by the kit inside Recharts.
    const netWorth = page.locator("section", { hasText: "New loans marked where they came" }).locator(".recharts-surface");
    const area = (await netWorth.boundingBox())!;
    await page.mouse.move(area.x + area.width * 0.8, area.y + area.height / 2);
    await page.getByText("Your money earned").waitFor();
    expect(problems).toEqual([]);
    await page.close();
  });

  it("keeps a dialog open when a press inside it is released on the backdrop", async () => {
    const { page, problems } = await openGallery("");
    await page.getByRole("button", { name: "Edit member" }).click();
    const dialog = page.getByRole("dialog", { name: "Edit member" });
    const box = (await dialog.boundingBox())!;
    await page.mouse.move(box.x + 40, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height + 120, { steps: 5 });
    await page.mouse.up();
    expect(await dialog.isVisible()).toBe(true);

    await page.mouse.click(box.x + box.width / 2, box.y + box.height + 120);
    await dialog.waitFor({ state: "detached" });
    expect(problems).toEqual([]);
    await page.close();
  });

  it("closes only the confirm dialog on Escape, keeping the edit below and what was typed", async () => {
    const { page, problems } = await openGallery("");
    await page.getByRole("button", { name: "Edit member" }).click();
    await page.getByLabel("Name", { exact: true }).fill("Ravi Kumar Rao");
    await page.getByRole("button", { name: "Remove", exact: true }).click();
    await page.getByRole("dialog", { name: "Remove Ravi?" }).waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("dialog", { name: "Remove Ravi?" }).waitFor({ state: "detached" });
    await page.getByText("Answer: false").waitFor();
    expect(await page.getByLabel("Name", { exact: true }).inputValue()).toBe("Ravi Kumar Rao");
    await page.keyboard.press("Escape");
    await page.getByRole("dialog", { name: "Edit member" }).waitFor({ state: "detached" });
    expect(problems).toEqual([]);
    await page.close();
  });
});
