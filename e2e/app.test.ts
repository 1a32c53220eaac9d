// The page-test harness itself: a seeded, unlocked app in Chromium whose
// page loads without a problem, on a pinned clock, with both themes captured.
import { existsSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { DEMO_NOW, sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";

const app = useApp();

describe("the app harness", () => {
  it("opens the page on an unlocked ledger that holds the demo family", async () => {
    const { page, expectNoProblems } = app().page;
    await page.waitForLoadState("networkidle");
    const status = await page.evaluate(() => window.__CORVANE__!.invoke("vault_status", {}));
    expect(status).toMatchObject({ exists: true, unlocked: true, data_dir: app().host.dataDir });
    expect(await page.evaluate(() => Date.now())).toBe(DEMO_NOW.getTime());

    const members = await sql<{ name: string }>(app(), "SELECT name FROM members ORDER BY sort");
    expect(members.map((member) => member.name)).toEqual(Object.values(app().family!.members).map((member) => member.name));
    expect(await sql(app(), "SELECT value FROM settings WHERE key = ?", ["family_name"])).toEqual([{ value: app().family!.familyName }]);
    expectNoProblems();
  });

  it("saves the page in both themes and leaves it in the theme it had", async () => {
    const { page, expectNoProblems } = await app().open("/");
    await page.waitForLoadState("networkidle");
    const paths = await screenshots(page, "app", "home");
    expect(paths.map((path) => path.split("/").at(-1))).toEqual(["app-home-light.png", "app-home-dark.png"]);
    for (const path of paths) expect(existsSync(path)).toBe(true);
    expect(await page.evaluate(() => document.documentElement.classList.contains("dark"))).toBe(false);
    expect(page.viewportSize()).toEqual({ width: 1380, height: 900 });

    // Loaded again in each theme: the address keeps the host's token, so the bridge is still there.
    await screenshots(page, "app", "home-reloaded", { reload: true });
    expect(await page.evaluate(() => "__CORVANE__" in window)).toBe(true);
    expect(await page.evaluate(() => [localStorage.getItem("corvane.theme"), document.documentElement.classList.contains("dark")])).toEqual([null, false]);
    expectNoProblems();
    await page.close();
  });

  it("records console errors and policy violations", async () => {
    const { page, problems } = await app().open("/");
    await page.waitForLoadState("networkidle");
    await page.evaluate(() => console.error("something broke"));
    // An inline script is refused by the page's policy.
    await page.addScriptTag({ content: "window.ran = true" }).catch(() => undefined);
    await expect.poll(() => problems.some((problem) => problem.startsWith("console: CSP violation: script-src"))).toBe(true);
    expect(problems).toContain("console: something broke");
    expect(await page.evaluate(() => "ran" in window)).toBe(false);
    await page.close();
  });
});
