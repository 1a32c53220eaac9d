// The frame's faults and the pages' texts on the demo family: a member filter
// that outlives its member, a first run left before its family step, a
// setting cleared while its write is on its way, paths in the wrong case, the
// tax page's house-property use, one minus sign and one digit grouping, and
// the saved-versus-earned bars' figures at the common window size.
import type { Page, Route } from "playwright-core";
import { describe, expect, it } from "vitest";
import { sql, useApp } from "./support/app";

const pathOf = (page: Page) => new URL(page.url()).pathname;
const sidebar = (page: Page) => page.getByRole("complementary");
const heading = (page: Page, name: string, level?: number) => page.getByRole("heading", { name, exact: true, level }).waitFor();
const storedMember = (page: Page) => page.evaluate(() => localStorage.getItem("corvane.member"));

describe("on the demo family", () => {
  const app = useApp({ path: "/" });
  const setting = async (key: string) => (await sql<{ value: string | null }>(app(), "SELECT value FROM settings WHERE key = ?", [key]))[0]?.value ?? null;

  it("falls back to the whole family when the selected member is deleted, or was never in the ledger", async () => {
    const [{ id: ravi }] = await sql<{ id: number }>(
      app(),
      "INSERT INTO members(name, relation, color, sort) VALUES ('Ravi Rao', 'Son', '#64748B', 9) RETURNING id",
    );
    const { page, expectNoProblems } = await app().open("/members");
    await heading(page, "Family members", 1);
    await sidebar(page).getByRole("button", { name: /Whole family/ }).click();
    await page.getByRole("menuitemradio", { name: "Ravi Rao" }).click();
    await sidebar(page).getByRole("button", { name: /Ravi Rao/ }).waitFor();
    expect(await storedMember(page)).toBe(String(ravi));

    const card = page.locator("div", { has: page.getByRole("button", { name: "Ravi Rao", exact: false }) }).filter({ has: page.getByRole("button", { name: "Delete" }) }).last();
    await card.getByRole("button", { name: "Delete" }).click();
    await page.getByRole("dialog", { name: "Delete Ravi Rao?" }).getByRole("button", { name: "Delete" }).click();
    await sidebar(page).getByRole("button", { name: /Whole family/ }).waitFor();
    expect(await sql(app(), "SELECT id FROM members WHERE id = ?", [ravi])).toEqual([]);
    expect(await storedMember(page)).toBe("");
    await sidebar(page).getByRole("button", { name: /Whole family/ }).click();
    expect(await page.getByRole("menuitemradio", { name: "Whole family" }).getAttribute("aria-checked")).toBe("true");
    await page.keyboard.press("Escape");
    expectNoProblems();
    await page.close();

    // An id no member has, as another ledger would have left it.
    const [{ unknown }] = await sql<{ unknown: number }>(app(), "SELECT max(id) + 100 AS unknown FROM members");
    const stale = await app().open("/members");
    await heading(stale.page, "Family members", 1);
    await stale.page.evaluate((id) => localStorage.setItem("corvane.member", String(id)), unknown);
    await stale.page.goto(stale.page.url().replace("/members", "/"));
    await stale.page.getByRole("heading", { name: "Wealth over time" }).waitFor();
    await sidebar(stale.page).getByRole("button", { name: /Whole family/ }).waitFor();
    const [{ members }] = await sql<{ members: number }>(app(), "SELECT count(*) AS members FROM members");
    expect(await sidebar(stale.page).getByRole("button", { name: /Whole family/ }).innerText()).toContain(`${members} members`);
    expect(await stale.page.getByText("You're looking at one member's view", { exact: false }).count()).toBe(0);
    expect(await storedMember(stale.page)).toBe("");
    stale.expectNoProblems();
    await stale.page.close();
  });

  it("writes a gold premium cleared while its write of 8 is still on its way", async () => {
    const { page, expectNoProblems } = await app().open("/settings");
    await heading(page, "General");
    const field = page.getByLabel("Gold premium over international %", { exact: true });
    await expect.poll(() => field.isEditable()).toBe(true);

    // The page hears of the write of "8" only once the clear has been typed and left.
    let release!: () => void;
    const released = new Promise<void>((resolve) => (release = resolve));
    let held = false;
    const holdTheEight = async (route: Route) => {
      const body = route.request().postDataJSON() as { cmd: string; args: { params?: unknown[] } };
      if (body.cmd !== "db_execute" || JSON.stringify(body.args.params) !== JSON.stringify(["gold_premium_pct", "8"])) return route.continue();
      held = true;
      const response = await route.fetch();
      await released;
      await route.fulfill({ response });
    };
    await page.route("**/ipc", holdTheEight);
    await field.fill("8");
    await field.blur();
    await expect.poll(() => setting("gold_premium_pct")).toBe("8");
    expect(held).toBe(true);
    await field.fill("");
    await field.blur();
    release();

    await expect.poll(() => setting("gold_premium_pct")).toBeNull();
    await page.unroute("**/ipc", holdTheEight);
    // The ledger holds the clear before the page has heard that its write landed.
    await expect.poll(() => field.inputValue()).toBe("");
    await page.reload();
    await heading(page, "General");
    await expect.poll(() => field.isEditable()).toBe(true);
    expect(await field.inputValue()).toBe("");
    expect(await setting("gold_premium_pct")).toBeNull();
    expectNoProblems();
    await page.close();
  });

  it.each([
    ["/Settings", "/"],
    ["/INVESTMENTS", "/"],
    ["/settings", "/settings"],
  ])("%s lands on %s", async (path, landed) => {
    const { page, expectNoProblems } = await app().open(path);
    await expect.poll(() => pathOf(page)).toBe(landed);
    if (landed === "/") await page.getByRole("heading", { name: "Wealth over time" }).waitFor();
    else await heading(page, "General");
    expectNoProblems();
    await page.close();
  });

  it("names a let-out property's use on the tax page", async () => {
    const flat = app().family!.assets.kothrudFlat;
    const [{ data }] = await sql<{ data: string }>(app(), "SELECT data FROM assets WHERE id = ?", [flat.id]);
    expect(JSON.parse(data).use).toBe("let_out");
    const { page, expectNoProblems } = await app().open("/tax");
    await heading(page, "Tax planner", 1);
    const house = page.locator("section").filter({ has: page.getByRole("heading", { name: "Income from house property" }) });
    const row = house.locator("tbody tr").filter({ has: page.getByRole("link", { name: "Kothrud flat, Pune" }) });
    await row.waitFor();
    expect(await row.locator("td").first().innerText()).toContain("Let out");
    expect(await house.innerText()).not.toContain("let_out");
    expectNoProblems();
    await page.close();
  });

  // A hyphen before a figure, or four digits in a row after the rupee sign,
  // is a number written without the formatters.
  const hyphenFigure = /(^|[\s(·])-[₹$]?\d/m;
  const ungroupedRupees = /₹\d{4}/;

  it.each([
    ["/", "Wealth over time"],
    ["/investments", "Investments"],
    ["/property", "Property & gold"],
    ["/reports", "Wealth growth"],
  ])("%s shows one minus sign and groups its digits", async (path, title) => {
    const { page, expectNoProblems } = await app().open(path);
    await page.getByRole("heading", { name: title }).first().waitFor();
    await page.waitForLoadState("networkidle");
    const text = await page.locator("main").innerText();
    expect(text.match(hyphenFigure)?.[0] ?? null).toBeNull();
    expect(text.match(ungroupedRupees)?.[0] ?? null).toBeNull();
    expectNoProblems();
    await page.close();
  });

  it("shows the dividends' average cost grouped on a share bought at two prices", async () => {
    const infy = app().family!.instruments.infy;
    const buys = await sql<{ price: number }>(
      app(),
      "SELECT amount_minor / 100.0 / units AS price FROM transactions WHERE instrument_id = ? AND member_id = ? AND type = 'buy' ORDER BY date",
      [infy.id, infy.memberId],
    );
    expect(buys.length).toBeGreaterThan(1);
    expect(Math.max(...buys.map((buy) => buy.price))).toBeGreaterThan(1000);
    const { page, expectNoProblems } = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    const panel = page.locator("section").filter({ has: page.getByRole("heading", { name: "Dividends" }) });
    await panel.getByText(/ on avg ₹/).first().waitFor();
    const text = await panel.innerText();
    expect(text).toMatch(/ on avg ₹\d{1,2},\d{3}\.\d{2}/);
    expect(text.match(ungroupedRupees)?.[0] ?? null).toBeNull();
    expect(text.match(hyphenFigure)?.[0] ?? null).toBeNull();
    expectNoProblems();
    await page.close();
  });

  it("shows each year's rise above the saved-versus-earned bars at 1380 px", async () => {
    const { page, expectNoProblems } = await app().open("/reports");
    await page.getByRole("heading", { name: "Wealth growth", level: 1 }).waitFor();
    const card = page.locator("section").filter({ has: page.getByRole("heading", { name: "Year by year" }) });
    const years = card.locator(".recharts-xAxis .recharts-cartesian-axis-tick");
    await expect.poll(() => years.count()).toBeGreaterThan(1);
    const labels = card.locator(".recharts-label-list text");
    await expect.poll(() => labels.count()).toBeGreaterThan(0);
    const count = await years.count();
    expect(await labels.count()).toBeGreaterThanOrEqual(Math.floor(count / 2));
    for (const label of await labels.allTextContents()) expect(label).toMatch(/^−?₹[\d,.]+(\u00a0L|\u00a0Cr)?$/);
    // Figures never overlap their neighbours.
    const boxes = (await Promise.all((await labels.all()).map((label) => label.boundingBox()))).map((box) => box!).sort((a, b) => a.x - b.x);
    for (let i = 1; i < boxes.length; i++) expect(boxes[i].x).toBeGreaterThanOrEqual(boxes[i - 1].x + boxes[i - 1].width);
    expectNoProblems();
    await page.close();
  });
});

describe("a first run left before its family step", () => {
  const app = useApp({ createVault: false });
  const rows = (text: string) => sql(app(), text);

  it("resumes at the family step after a reload, however often, until the step is done", async () => {
    const { page, expectNoProblems } = app().page;
    await heading(page, "Set up your family ledger");
    await page.getByLabel("Master password").fill("correct horse");
    await page.getByLabel("Repeat password").fill("correct horse");
    await page.getByRole("button", { name: "Create encrypted ledger" }).click();
    await heading(page, "Save your recovery key");

    await page.reload();
    await heading(page, "Who's in the family?");
    expect(await page.getByRole("navigation", { name: "Main" }).count()).toBe(0);
    expect(await rows("SELECT id FROM members")).toEqual([]);
    expect(await rows("SELECT value FROM settings WHERE key IN ('autolock_minutes', 'family_name')")).toEqual([]);

    await page.reload();
    await heading(page, "Who's in the family?");
    await page.getByLabel("Your name").fill("Asha Rao");
    await page.getByRole("button", { name: "Open my ledger" }).click();
    await page.getByRole("button", { name: "Lock now" }).waitFor();
    expect(await rows("SELECT name FROM members")).toEqual([{ name: "Asha Rao" }]);
    expect(await rows("SELECT value FROM settings WHERE key IN ('autolock_minutes', 'family_name') ORDER BY key")).toEqual([
      { value: "10" },
      { value: "Rao Family" },
    ]);

    await page.reload();
    await page.getByRole("button", { name: "Lock now" }).waitFor();
    expect(await page.getByRole("heading", { name: "Who's in the family?" }).count()).toBe(0);
    expectNoProblems();
  });
});
