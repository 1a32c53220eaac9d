// Returns and tax in Chromium on the demo family: Kamala Rao's gold
// jewellery, known by its grams with no money on record, counts in her
// growth report's XIRR and in the dashboard's returns by class as bought at
// its value when her first year starts, as a spreadsheet's XIRR of the same
// holdings would; and a member with no income on record pays no tax on a
// ₹2 L short-term equity gain, which the unused basic exemption covers.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { addTransaction, saveMember } from "../web/data";
import { type CashFlow, fyOf, loadPortfolioTracks, xirr } from "../web/finance";
import { formatDate, formatPct, formatYearlyReturn } from "../web/format";
import { DEMO_TODAY, useApp } from "./support/app";
import { pageHeading } from "./support/pageHeading";
import { throughHost } from "./support/throughHost";

const card = (page: Page, title: string) => page.locator("section").filter({ has: page.getByRole("heading", { name: title, exact: true }) });

describe("returns and tax that hold up", () => {
  const app = useApp({ path: "/" });

  it("Kamala Rao's growth report and dashboard count her jewellery from the first year's start", async () => {
    const kamala = app().family!.members.kamala;
    const { tracks, excluded } = await throughHost(app(), () => loadPortfolioTracks(kamala.id, DEMO_TODAY));
    const assets = tracks.filter((track) => !track.liability && !excluded.includes(track.bucket));
    const jewellery = assets.find((track) => track.label === "Gold jewellery")!;
    expect(jewellery.money).toEqual([]);
    expect(assets.filter((track) => track.bucket === "gold")).toEqual([jewellery]);

    // The rule, as a spreadsheet takes it: the report's years start on 31 March
    // before her first dated money; every dated amount goes in as it stands, the
    // jewellery as bought at its value that day, and all of it is held today.
    const firstMoney = assets.flatMap((track) => track.money.map((item) => item.date)).sort()[0];
    const from = `${fyOf(firstMoney)}-03-31`;
    const bought = { date: from, amount: -jewellery.value(from) };
    const held = { date: DEMO_TODAY, amount: assets.reduce((sum, track) => sum + track.value(DEMO_TODAY), 0) };
    const flows: CashFlow[] = [...assets.flatMap((track) => track.money.map((item) => ({ date: item.date, amount: -item.amount }))), bought, held];
    const whole = xirr(flows)!;
    const gold = xirr([bought, { date: DEMO_TODAY, amount: jewellery.value(DEMO_TODAY) }])!;
    // Left out of the money, the jewellery read as pure gain: well above what the rule gives.
    expect(xirr(flows.filter((flow) => flow !== bought))!).toBeGreaterThan(whole + 0.1);
    const counted = `counting Gold jewellery as put in at its value on ${formatDate(from)}`;

    const first = app().page;
    await first.page.evaluate((id) => localStorage.setItem("corvane.member", String(id)), kamala.id);
    const report = await app().open("/reports");
    await pageHeading(report.page, "Wealth growth");
    const sentence = report.page.locator("p").filter({ hasText: "(XIRR)" });
    await expect.poll(() => sentence.innerText()).toBe(`${formatYearlyReturn(whole)}, on the dates you actually put money in (XIRR), ${counted}.`);

    await report.page.getByRole("navigation", { name: "Main" }).getByRole("link", { name: /^Dashboard/ }).click();
    await pageHeading(report.page, kamala.name);
    const returns = card(report.page, "Returns by asset class");
    await returns.getByText(`Average yearly return (XIRR) since you first invested, ${counted}`, { exact: true }).waitFor();
    const goldRow = returns.getByRole("button").filter({ hasText: /^Gold/ });
    await expect.poll(() => goldRow.innerText()).toContain(`+${formatPct(gold)}`);
    report.expectNoProblems();
    first.expectNoProblems();
  });

  it("a member with no income on record pays no tax on a ₹2 L short-term equity gain", async () => {
    const fund = app().family!.instruments.flexi;
    const name = "Nikhil Rao";
    await throughHost(app(), async () => {
      const id = await saveMember({ name, relation: "Son" });
      await addTransaction({ instrument_id: fund.id, member_id: id, date: "2026-05-04", type: "buy", units: 1_000, price: 500, amount: 5_00_000 });
      await addTransaction({ instrument_id: fund.id, member_id: id, date: "2026-11-02", type: "sell", units: -1_000, price: 700, amount: -7_00_000 });
    });

    const { page, expectNoProblems } = await app().open("/tax");
    await pageHeading(page, "Tax planner");
    await page.getByLabel("Member", { exact: true }).selectOption({ label: name });
    await page.getByRole("button", { name: "Capital gains", exact: true }).click();
    // The figure cards come first; the table's last row repeats "Estimated tax".
    const figure = (title: string) => page.getByText(title, { exact: true }).first().locator("..");
    await expect.poll(() => figure("Equity short-term").innerText()).toMatch(/₹2,00,000\s+₹0 tax/);
    await expect.poll(() => figure("Estimated tax").innerText()).toMatch(/₹0\s+incl\. 4% cess/);
    await figure("At slab & other").getByText("slab 0% (assumed: no income recorded)", { exact: true }).waitFor();
    await page.getByText(`${name}'s income on record leaves ₹2,00,000 of these gains within the ₹4,00,000 basic exemption, so no tax is charged on that much.`).waitFor();
    expectNoProblems();
  });
});
