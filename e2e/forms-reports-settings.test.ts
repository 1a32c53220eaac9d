// The forms of the reports and settings in Chromium on the demo family, typed
// as people mistype: a dialog opened while the cash-flow page still loads
// keeps what was typed, and a raise, a deduction or a gold price that cannot
// be right is refused on screen with the ledger unchanged; mended, its
// sentence goes and the value is stored once.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { DEMO_TODAY, sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";

const app = useApp({ path: "/cashflow" });

const setting = async (key: string) => (await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = ?", [key]))[0]?.value ?? null;
const incomeNamed = (name: string) =>
  sql<{ member_id: number | null; amount: number; data: string }>(app(), "SELECT member_id, amount, data FROM income WHERE name = ?", [name]);
const incomeSources = (page: Page) => page.locator("section").filter({ has: page.getByRole("heading", { name: "Income sources" }) });

describe("the cash-flow page's income dialog", () => {
  it("keeps what was typed when the page swaps its loading tree for its loaded one", async () => {
    const context = app().browser.context;
    let release!: () => void;
    const held = new Promise<void>((done) => (release = done));
    // The month figures wait on the ledger's transactions: held back, the page stays in its loading tree.
    await context.route("**/ipc", async (route) => {
      if ((route.request().postData() ?? "").includes("FROM transactions")) await held;
      await route.continue();
    });
    try {
      const { page, expectNoProblems } = await app().open("/cashflow");
      await page.getByRole("heading", { name: "Cash flow", level: 1 }).waitFor();
      await page.getByRole("button", { name: "Add income" }).click();
      const dialog = page.getByRole("dialog", { name: "Add income" });
      await dialog.getByLabel("Name").fill("Tutoring · Jayanagar");
      await dialog.getByLabel("Take-home amount (₹)").fill("18,000");
      expect(await page.getByRole("heading", { name: /^Month by month/ }).count()).toBe(0);

      release();
      await page.getByRole("heading", { name: /^Month by month/ }).waitFor();
      expect(await dialog.getByLabel("Name").inputValue()).toBe("Tutoring · Jayanagar");
      expect(await dialog.getByLabel("Take-home amount (₹)").inputValue()).toBe("18,000");
      await dialog.getByRole("button", { name: "Save" }).click();
      await page.getByText("Income added").waitFor();
      // Opened before the months, it still starts with the first member, as a new source does.
      const [first] = await sql<{ id: number }>(app(), "SELECT id FROM members ORDER BY sort, id LIMIT 1");
      expect(await incomeNamed("Tutoring · Jayanagar")).toEqual([expect.objectContaining({ member_id: first.id, amount: 18_000 })]);
      expectNoProblems();
    } finally {
      release();
      await context.unroute("**/ipc");
    }
  });

  it("refuses a raise to −₹40,000 with the totals unchanged, and stores it once mended", async () => {
    const { page, expectNoProblems } = await app().open("/cashflow");
    const salary = app().family!.income.ashaSalary.name;
    const [before] = await incomeNamed(salary);
    const sources = incomeSources(page);
    await sources.getByText(" a month").waitFor();
    const totals = await sources.locator(".num").first().innerText();

    await sources.getByRole("button").filter({ hasText: salary }).click();
    const dialog = page.getByRole("dialog", { name: `Edit ${salary}` });
    await dialog.getByRole("button", { name: "Add raise" }).click();
    await dialog.getByLabel("Raise from").last().fill("01/04/2027");
    const raised = dialog.getByLabel("New amount").last();
    await raised.fill("-40,000");
    await dialog.getByRole("button", { name: "Save" }).click();
    await dialog.getByText("Enter an amount above ₹0").waitFor();
    await screenshots(page, "forms", "cashflow-raise-refused");
    expect(await incomeNamed(salary)).toEqual([before]);
    expect(await sources.locator(".num").first().innerText()).toBe(totals);

    await raised.fill("2,40,000");
    expect(await dialog.getByText("Enter an amount above ₹0").count()).toBe(0);
    await dialog.getByRole("button", { name: "Save" }).click();
    await page.getByText("Income updated").waitFor();
    const [after] = await incomeNamed(salary);
    const raises = JSON.parse(after.data).raises as { from: string; amount: number }[];
    expect(raises.filter((raise) => raise.from === "2027-04-01")).toEqual([{ from: "2027-04-01", amount: 240_000 }]);
    expect(raises).toHaveLength(JSON.parse(before.data).raises.length + 1);
    expectNoProblems();
  });
});

describe("the tax page's deductions", () => {
  it("refuses −50000 with nothing stored, and stores the mended amount once", async () => {
    const { page, expectNoProblems } = await app().open("/tax");
    const asha = app().family!.members.asha;
    const fy = Number(DEMO_TODAY.slice(0, 4)) - (Number(DEMO_TODAY.slice(5, 7)) < 4 ? 1 : 0);
    await page.getByRole("heading", { name: "Tax planner", level: 1 }).waitFor();
    await page.getByText(`Worked out per person · ${asha.name}`).waitFor();
    const before = await setting("tax_entries");
    const other = page.getByLabel("Other (tuition fees, ULIP, …)");
    await other.fill("-50000");
    await other.press("Enter");
    await page.getByRole("alert").filter({ hasText: "Enter ₹0 or more" }).waitFor();
    expect(await other.inputValue()).toBe("");
    expect(await setting("tax_entries")).toBe(before);
    expect(await page.getByText(/^−₹[\d,]+ used$/).count()).toBe(0);
    expect(await page.getByRole("img", { name: /^-\d+% of the limit used$/ }).count()).toBe(0);
    await screenshots(page, "forms", "tax-deduction-refused");

    await other.fill("50000");
    expect(await page.getByText("Enter ₹0 or more").count()).toBe(0);
    await other.press("Enter");
    await expect.poll(() => setting("tax_entries")).toBe(JSON.stringify({ ...JSON.parse(before ?? "{}"), [`${asha.id}:${fy}`]: { "c80:other": 50_000 } }));
    await page.getByText("Saved").first().waitFor();
    expectNoProblems();
  });
});

describe("the settings page's price overrides", () => {
  it.each([
    { typed: "1e12", refusal: "Enter a price, like 1,234.50" },
    { typed: "1000000000000", refusal: "Enter a price of at most ₹10,000 crore" },
    { typed: "-7000", refusal: "Enter a price above ₹0" },
  ])("refuses a gold price of $typed with nothing stored", async ({ typed, refusal }) => {
    const { page, expectNoProblems } = await app().open("/settings");
    await page.getByRole("heading", { name: "Settings", level: 1 }).waitFor();
    const gold = page.getByLabel("Gold price override (₹/g, 24K)");
    await gold.fill(typed);
    await gold.blur();
    await page.getByText(refusal).waitFor();
    expect(await gold.inputValue()).toBe("");
    expect(await setting("gold_override_per_gram")).toBeNull();
    if (typed === "1e12") await screenshots(page, "forms", "settings-gold-refused");
    expectNoProblems();
  });

  it("clears the sentence once the price is mended, and stores it once as a plain number", async () => {
    const { page, expectNoProblems } = await app().open("/settings");
    await page.getByRole("heading", { name: "Settings", level: 1 }).waitFor();
    const gold = page.getByLabel("Gold price override (₹/g, 24K)");
    await gold.fill("1e12");
    await gold.blur();
    await page.getByText("Enter a price, like 1,234.50").waitFor();
    await gold.fill("7,450");
    expect(await page.getByText("Enter a price, like 1,234.50").count()).toBe(0);
    await gold.blur();
    await expect.poll(() => setting("gold_override_per_gram")).toBe("7450");
    await expect.poll(() => gold.inputValue()).toBe("7450");
    expectNoProblems();
  });
});
