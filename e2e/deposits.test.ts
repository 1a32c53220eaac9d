// Deposits and fixed income on the demo family: the fixed-income page's
// blocks and figures against the finance engine on the same ledger, the
// maturity ladder filtering the deposit tables, and a deposit's page with its
// terms, renewal and rate check.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { rateCheckOf } from "../web/assetPages/deposits/rateCheck";
import { type RollingComparisonText, rollingComparisonText } from "../web/assetPages/deposits/rollingComparisonText";
import {
  assetTypeOf,
  builtInBanks,
  computePortfolio,
  fdSummary,
  loadPortfolioData,
  loadUserRateCards,
  matchBank,
  mergeRateCards,
  type Portfolio,
} from "../web/finance";
import { saveAsset } from "../web/data";
import { formatMoney } from "../web/format";
import { hostBridge } from "../web/data/testing/devhost";
import { installBridge } from "../web/data/testing/installBridge";
import { type App, DEMO_TODAY, sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";

const app = useApp({ path: "/fixed" });

/** Runs page code in node against the app's ledger, the bridge removed again afterwards. */
async function throughHost<T>(app: App, work: () => Promise<T>): Promise<T> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    return await work();
  } finally {
    uninstall();
  }
}

const engine = (app: App): Promise<Portfolio> => throughHost(app, async () => computePortfolio(await loadPortfolioData(), null, DEMO_TODAY));

const block = (page: Page, title: string) => page.locator("section").filter({ has: page.getByRole("heading", { name: title, exact: true }) });

async function tileText(page: Page, label: string): Promise<string> {
  const tile = page.locator("div.min-w-0", { has: page.locator(".label-caps", { hasText: label }) }).first();
  return tile.locator(".num").first().innerText();
}

describe("fixed income page", () => {
  it("shows a block per type with the engine's values, and the family's total", async () => {
    const { page, expectNoProblems } = app().page;
    await pageHeading(page, "Fixed income");
    const p = await engine(app());
    const fixed = p.manual.filter((m) => assetTypeOf(m.asset.type)?.category === "fixed");
    const valueOf = (type: string) => fixed.filter((m) => m.asset.type === type).reduce((sum, m) => sum + m.value, 0);

    for (const [title, type] of [
      ["Fixed deposits", "fd"],
      ["Public Provident Fund", "ppf"],
      ["Employees' Provident Fund", "epf"],
      ["Bank & cash", "savings"],
    ] as const) {
      const section = block(page, title);
      await section.waitFor();
      await expect.poll(() => section.locator(".num").first().innerText()).toBe(formatMoney(valueOf(type)));
    }
    expect(await tileText(page, "Value today")).toBe(formatMoney(fixed.reduce((sum, m) => sum + m.value, 0)));
    expect(await tileText(page, "Put in")).toBe(formatMoney(fixed.reduce((sum, m) => sum + m.invested, 0)));
    // Largest open value first.
    const order = fixed.map((m) => m.asset.type).filter((type, i, all) => all.indexOf(type) === i);
    order.sort((a, b) => valueOf(b) - valueOf(a));
    const headings = await page.locator("section[id^=block-] h2").allInnerTexts();
    expect(headings.length).toBe(order.length);
    await page.waitForLoadState("networkidle");
    await screenshots(page, "deposits", "fixed");
    expectNoProblems();
  });

  it("filters the deposit tables to a ladder month and clears the filter again", async () => {
    const { page, expectNoProblems } = app().page;
    const deposits = block(page, "Fixed deposits");
    await deposits.getByText("SBI senior citizen FD").waitFor();
    const month = page.getByRole("button", { name: /^Nov 2027: 1 deposit, / });
    await month.click();
    await expect.poll(() => deposits.getByText("SBI senior citizen FD").count()).toBe(0);
    await deposits.getByText("HDFC Bank FD").waitFor();
    expect(await month.getAttribute("aria-pressed")).toBe("true");
    await month.click();
    await deposits.getByText("SBI senior citizen FD").waitFor();
    expectNoProblems();
  });
});

type Stored = { principal: number; rate: number; start: string; maturity: string; history: { maturity_value: number; tds: number; renewed_on: string; principal: number }[] };
const storedFd = async (id: number) => JSON.parse((await sql<{ data: string }>(app(), "SELECT data FROM assets WHERE id = ?", [id]))[0].data) as Stored;

async function typeDate(page: Page, label: string, typed: string) {
  const field = page.getByRole("dialog").getByLabel(label, { exact: true });
  await field.fill(typed);
  await field.press("Tab");
}

describe("a deposit's page", () => {
  it("renews a deposit, refusing a rate typed ten times over, and undoes the renewal", async () => {
    const id = app().family!.assets.ashaFd.id;
    const before = await storedFd(id);
    const { page, expectNoProblems } = await app().open(`/fixed/${id}`);
    const terms = block(page, "Terms");
    await terms.getByText("Renewed", { exact: true }).waitFor();
    await terms.getByText("Active", { exact: true }).waitFor();
    await terms.getByText("Each renewal starts a new term", { exact: true }).waitFor();
    await page.waitForLoadState("networkidle");
    await terms.scrollIntoViewIfNeeded();
    await screenshots(page, "deposits", "detail");

    await page.getByRole("button", { name: "Renew", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "Renew HDFC Bank FD" });
    const received = Number((await dialog.getByLabel("Received at maturity (₹)").inputValue()).replace(/,/g, ""));
    expect(received).toBeGreaterThan(before.principal);
    expect(await dialog.getByLabel("Amount in the new FD (₹)").inputValue()).toBe(String(received));
    await dialog.getByLabel("New interest rate (% a year)").fill("71");
    await typeDate(page, "New maturity on", "20/05/2028");
    await dialog.getByRole("button", { name: "Renew" }).click();
    await dialog.getByText("71% looks high. Did you mean 7.10%?").waitFor();
    expect((await storedFd(id)).history).toHaveLength(1);

    await dialog.getByLabel("New interest rate (% a year)").fill("7.1");
    await dialog.getByRole("button", { name: "Renew" }).click();
    await dialog.waitFor({ state: "hidden" });
    await expect.poll(async () => (await storedFd(id)).history.length).toBe(2);
    await expect.poll(() => terms.getByText("Renewed", { exact: true }).count()).toBe(2);
    const renewed = await storedFd(id);
    expect(renewed).toMatchObject({ principal: received, rate: 7.1, start: before.maturity, maturity: "2028-05-20" });
    expect(renewed.history[1]).toMatchObject({ principal: before.principal, maturity_value: received + renewed.history[1].tds, renewed_on: before.maturity });

    const fixed = (await app().open("/fixed")).page;
    await fixed.getByRole("button", { name: /^May 2028: 1 deposit, / }).waitFor();
    await fixed.close();

    await terms.getByRole("button", { name: "Edit term 2" }).click();
    await page.getByRole("dialog", { name: "Correct term 2" }).getByRole("button", { name: "Undo renewal" }).click();
    await page.getByRole("dialog", { name: "Undo this renewal?" }).getByRole("button", { name: "Undo renewal" }).click();
    await page.getByText("Renewal undone", { exact: true }).first().waitFor();
    await expect.poll(async () => (await storedFd(id)).history.length).toBe(1);
    expect(await storedFd(id)).toMatchObject({ principal: before.principal, rate: before.rate, start: before.start, maturity: before.maturity });
    expectNoProblems();
  });
});

describe("the deposit's path not taken", () => {
  it("compares the deposit at its own rate, and from the renewal's start over the open renew dialog", async () => {
    const { page, expectNoProblems } = await app().open(`/fixed/${app().family!.assets.ashaFd.id}`);
    const terms = block(page, "Terms");
    await terms.getByText("Active", { exact: true }).waitFor();
    await page.getByRole("button", { name: "Path not taken" }).click();
    const paths = page.getByRole("dialog", { name: "Path not taken · HDFC Bank FD" });
    await paths.getByText("Fixed deposit · Asha Rao. Pick up to two other places", { exact: false }).waitFor();
    await paths.getByText(" · since 20 Nov 2023", { exact: true }).waitFor();
    await paths.getByRole("button", { name: "Fixed rate" }).first().click();
    expect(await paths.getByLabel("Fixed deposit rate (% a year)").first().inputValue()).toBe("7.25");
    await paths.getByRole("button", { name: "Close" }).last().click();
    await paths.waitFor({ state: "hidden" });

    await page.getByRole("button", { name: "Renew", exact: true }).click();
    const renew = page.getByRole("dialog", { name: "Renew HDFC Bank FD" });
    await renew.getByLabel("New interest rate (% a year)").fill("6.9");
    await renew.getByRole("button", { name: "Compare paths first" }).click();
    await paths.getByText(" · from 20 Nov 2024", { exact: true }).waitFor();
    expect(await paths.getByLabel("Maturity").locator("option:checked").innerText()).toMatch(/^Term 1 matured 20 Nov 2024 · ₹5\.36\u00a0L$/);
    await page.keyboard.press("Escape");
    await paths.waitFor({ state: "hidden" });
    expect(await renew.getByLabel("New interest rate (% a year)").inputValue()).toBe("6.9");
    await renew.getByRole("button", { name: "Cancel" }).click();
    expectNoProblems();
  });
});

describe("a post-office deposit's page", () => {
  it("lists its terms with neither corrections nor a rate check", async () => {
    const first = { principal: 1_00_000, rate: 7.7, start: "2020-04-01", maturity: "2025-04-01" };
    const id = await throughHost(app(), () =>
      saveAsset({
        member_id: app().family!.assets.ashaFd.memberId,
        type: "small_saving",
        name: "NSC at the post office",
        institution: "India Post",
        data: { scheme: "NSC", ...first, principal: 1_40_000, start: "2025-04-01", maturity: "2030-04-01", history: [{ ...first, maturity_value: 1_44_903, renewed_on: "2025-04-01" }] },
      }),
    );
    const { page, expectNoProblems } = await app().open(`/fixed/${id}`);
    const terms = block(page, "Terms");
    await terms.getByText("Renewed", { exact: true }).waitFor();
    await terms.getByText("Each renewal starts a new term", { exact: true }).waitFor();
    expect(await terms.getByRole("button", { name: "Edit term 1" }).count()).toBe(0);
    expect(await page.getByRole("heading", { name: "Rate check" }).count()).toBe(0);
    expectNoProblems();
  });
});

/** The engine's rolling comparison for a deposit, on the cards the ledger holds now. */
const rollingOf = (app: App, id: number): Promise<RollingComparisonText | null> =>
  throughHost(app, async () => {
    const m = (await engine(app)).manual.find((each) => each.asset.id === id)!;
    const banks = mergeRateCards(builtInBanks, await loadUserRateCards());
    const bank = matchBank(m.asset.institution ?? "", banks)!;
    return rollingComparisonText(rateCheckOf(fdSummary(m.data, DEMO_TODAY).terms, false, bank, "domestic", banks, "quarterly", DEMO_TODAY).holding, bank);
  });

describe("the rate check", () => {
  it("details the renewal on HDFC Bank's card and the same money rolled at one length", async () => {
    const id = app().family!.assets.ashaFd.id;
    const rolling = await rollingOf(app(), id);
    const { page, expectNoProblems } = await app().open(`/fixed/${id}`);
    const check = block(page, "Rate check");
    await check.getByText("HDFC Bank domestic rate cards · general rates, before tax").waitFor();
    expect(await check.locator("strong").first().innerText()).toBe("18 months at 6.55%");
    await check.getByRole("button", { name: "Show details" }).click();

    await check.getByRole("heading", { name: "At renewal on 20 Nov 2027" }).waitFor();
    const best = check.locator("p", { has: page.locator("strong", { hasText: "18 months at 6.55%" }) }).first();
    expect(await best.innerText()).toMatch(
      /^18 months at 6\.55% pays the most on HDFC Bank's domestic card: about ₹[\d.]+\u00a0L on 20 May 2029 from ₹[\d.]+\u00a0L\. A 1-year FD at 5\.90% only comes out ahead if 1-year rates are above \d\.\d\d% when it matures in Nov 2028\.$/,
    );
    await check.getByText("From the card as of 4 Nov 2026. Expect it to change before the renewal.", { exact: true }).waitFor();
    await check.getByText("HDFC Bank by length: 1 year 5.90% · 15 months 6.40% · 18 months 6.55% · 21 months 6.15% · 5 years 1 day 6.00%", { exact: true }).waitFor();
    await check.getByText("Other banks for 18 months: Kotak Mahindra Bank 6.30% · State Bank of India 6.20%", { exact: true }).waitFor();

    await check.getByRole("heading", { name: "The same money, rolled at one length" }).waitFor();
    expect(rolling).toMatchObject({ kind: "table", sentence: "The terms you chose did as well as any single length on HDFC Bank's cards." });
    if (rolling?.kind !== "table") throw new Error("no rolling comparison for the demo FD");
    await check.getByText(rolling.sentence, { exact: true }).waitFor();
    await check.getByRole("columnheader", { name: "Worth on 15 Dec 2026" }).waitFor();
    const rows = check.locator("table").last().locator("tbody tr");
    const cells = await Promise.all((await rows.all()).map((row) => row.locator("td").allInnerTexts()));
    expect(cells).toEqual(rolling.rows.map((row) => [row.label, row.value, row.against ?? ""]));
    expect(rolling.rows.map((row) => row.label)).toEqual(["The terms you chose", "Rolling 1 year FDs", "Rolling 2 years FDs", "Rolling 3 years FDs", "Rolling 5 years FDs"]);
    await page.waitForLoadState("networkidle");
    await check.evaluate((section) => section.scrollIntoView({ block: "start" }));
    await screenshots(page, "deposits", "rate-check-details");
    expectNoProblems();
  });

  it("skips the rolling comparison for a deposit that pays its interest out", async () => {
    const { page, expectNoProblems } = await app().open(`/fixed/${app().family!.assets.kamalaFd.id}`);
    const check = block(page, "Rate check");
    await check.getByRole("button", { name: "Show details" }).click();
    await check.getByText("The whole-holding comparison needs the interest reinvested, and this FD pays its interest out.", { exact: true }).waitFor();
    expect(await check.getByRole("heading", { name: "The same money, rolled at one length" }).count()).toBe(0);
    expectNoProblems();
  });

  it("leads an unknown bank's deposit to a new rate card, and judges the deposit by the saved card", async () => {
    const id = await throughHost(app(), () =>
      saveAsset({
        member_id: app().family!.assets.ashaFd.memberId,
        type: "fd",
        name: "Axis Bank FD",
        institution: "Axis Bank Ltd.",
        data: { principal: 200_000, rate: 7, start: "2025-01-10", maturity: "2027-01-10", compounding: "quarterly", payout: "cumulative", tds_from: "savings" },
      }),
    );
    const { page, expectNoProblems } = await app().open(`/fixed/${id}`);
    const check = block(page, "Rate check");
    await check.getByText("No rate cards for “Axis Bank Ltd.” yet.", { exact: false }).waitFor();
    await check.getByRole("button", { name: "Add a rate card" }).click();
    const editor = page.getByRole("dialog", { name: "Add a rate card" });
    expect(await editor.getByLabel("Bank name").inputValue()).toBe("Axis Bank Ltd.");
    await typeDate(page, "In force from", "01/01/2025");
    await editor.getByLabel("Row 1 rate").fill("25");
    await screenshots(page, "deposits", "card-editor");
    await editor.getByRole("button", { name: "Save card" }).click();
    await editor.getByText("Row 1: enter the rate as a percentage, like 6.60").waitFor();
    for (const [i, rate] of ["6.9", "7.2", "7.1", "7"].entries()) await editor.getByLabel(`Row ${i + 1} rate`).fill(rate);
    await editor.getByRole("button", { name: "Save card" }).click();
    await editor.waitFor({ state: "hidden" });
    await check.getByText("Past terms").waitFor();
    await check.getByText("Term 1 at 7.00%: ", { exact: false }).waitFor();
    const stored = JSON.parse((await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = 'fd_rate_cards'"))[0].value);
    expect(stored).toEqual([expect.objectContaining({ bank: "axis-bank-ltd", bank_name: "Axis Bank Ltd.", effective: "2025-01-01", effective_basis: "user" })]);
    expect(stored[0].slabs[1]).toEqual({ from: "2y", to: "3y", to_exclusive: true, rate: 7.2 });
    await check.scrollIntoViewIfNeeded();
    await screenshots(page, "deposits", "rate-check");
    await check.getByRole("button", { name: "Show details" }).click();
    await check.getByText("Each term, against the cards that day").waitFor();
    await check.getByText("0.20% below the card", { exact: true }).waitFor();
    await check.getByRole("button", { name: "Hide details" }).click();

    await check.getByRole("button", { name: "Rate cards" }).click();
    const list = page.getByRole("dialog", { name: "FD rate cards" });
    await list.getByText("1 Jan 2025").click();
    await list.getByText("Card from 1 Jan 2025").waitFor();
    await list.getByRole("button", { name: "Remove" }).click();
    await page.getByRole("dialog", { name: "Remove this card?" }).getByRole("button", { name: "Remove" }).click();
    await list.getByText("No domestic cards for this bank yet.").waitFor();
    expect(await sql(app(), "SELECT value FROM settings WHERE key = 'fd_rate_cards'")).toEqual([{ value: "[]" }]);
    expectNoProblems();
  });
});
