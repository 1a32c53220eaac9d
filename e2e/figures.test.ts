// One figure everywhere, in Chromium on the demo family: the dashboard and
// the growth report end on one net worth; the education loan in its study
// period is never "repaid" below zero and its cost panel counts only the
// payouts made; the property's loans table shows the rate today and the
// loan's real start; a deposit redeemed early charts up to its close; a
// pension statement with a withdrawal shows one gain in its preview and on
// its account; the documents tile and rows read one size. A member
// added here with a fund bought dear and a term plan ending soon shows a
// loss as a loss, no premium after the cover ends, and a second SIP plan on
// its fund that claims none of the first plan's purchases.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { loadCashSources } from "../web/dashboard/money/cashSources";
import { upcomingMoney } from "../web/dashboard/money/upcomingMoney";
import { next12Summary } from "../web/dashboard/next12Months";
import { addTransaction, listDocuments, listTransactions, saveAsset, saveMember } from "../web/data";
import { chartSeries } from "../web/charts/chartSeries";
import { valueChartEnd } from "../web/assetPages/valueChartEnd";
import { documentSizeText, documentTiles } from "../web/family/documentList";
import {
  computePortfolio,
  loadPortfolioData,
  loadPortfolioTracks,
  loanRateOn,
  loanSummary,
  loanTerms,
  npsGain,
  type NpsStatement,
  type Portfolio,
  saveSipPlan,
  type SipPlan,
} from "../web/finance";
import { instalmentRows } from "../web/investments/panels/sipRows";
import { formatDate, formatMoney, formatMoneyShort, formatNumber, formatYearlyReturn, MINUS } from "../web/format";
import { growthReport } from "../web/reports/growthReport";
import { type App, DEMO_TODAY, sql, useApp } from "./support/app";
import { throughHost } from "./support/throughHost";

const portfolio = (app: App, memberId: number | null = null): Promise<Portfolio> =>
  throughHost(app, async () => computePortfolio(await loadPortfolioData(), memberId, DEMO_TODAY));
const report = (app: App, memberId: number | null = null) =>
  throughHost(app, async () => growthReport(await loadPortfolioTracks(memberId, DEMO_TODAY), "fy", DEMO_TODAY));
const section = (page: Page, title: string) => page.locator("section").filter({ has: page.getByRole("heading", { name: title, exact: true }) });

async function assetData(app: App, id: number): Promise<Record<string, unknown>> {
  const [row] = await sql<{ data: string }>(app, "SELECT data FROM assets WHERE id = ?", [id]);
  return JSON.parse(row.data) as Record<string, unknown>;
}

describe("figures that agree across pages", () => {
  const app = useApp({ path: "/" });

  it("the dashboard and the growth report end on one net worth", async () => {
    const { page, expectNoProblems } = app().page;
    const [p, growth] = [await portfolio(app()), await report(app())];
    const netWorth = formatMoney(p.totals.netWorth);
    expect(formatMoney(growth.rows.at(-1)!.nwEnd)).toBe(netWorth);

    await page.getByRole("heading", { name: app().family!.familyName, level: 1 }).waitFor();
    await page.getByTitle(netWorth, { exact: true }).waitFor();
    const reports = await app().open("/reports");
    await reports.page.getByRole("heading", { name: "Wealth growth", level: 1 }).waitFor();
    await reports.page.getByText("Net worth today", { exact: true }).waitFor();
    await reports.page.getByText(netWorth, { exact: true }).first().waitFor();
    reports.expectNoProblems();
    expectNoProblems();
  });

  it("interest added to the education loan is never a negative repayment", async () => {
    const growth = await report(app());
    expect(growth.rows.some((row) => row.interestAdded > 0)).toBe(true);
    expect(growth.rows.every((row) => row.repaid >= 0)).toBe(true);

    const { page, expectNoProblems } = await app().open("/reports");
    await page.getByRole("heading", { name: "Wealth growth", level: 1 }).waitFor();
    await page.getByText(`plus ${formatMoneyShort(growth.totals.repaid)} of loans paid off`, { exact: false }).waitFor();
    await page.getByText(`repaid ${formatMoneyShort(growth.totals.repaid)}`, { exact: false }).first().waitFor();
    expect(await page.locator("main").innerText()).not.toMatch(/repaid −|plus −₹[\d.,]+ (L |Cr )?of loans/);
    expectNoProblems();
  });

  it("the education loan's cost panel counts only the payouts made", async () => {
    const loan = app().family!.assets.ashaMbaLoan;
    const summary = loanSummary(await assetData(app(), loan.id), DEMO_TODAY)!;
    expect(summary.drawn).toBeLessThan(summary.principal);

    const { page, expectNoProblems } = await app().open(`/loans/${loan.id}`);
    await page.getByRole("heading", { name: loan.name, level: 1 }).waitFor();
    const cost = section(page, "Cost of this loan");
    await cost.getByText("Paid out", { exact: true }).waitFor();
    await cost.getByText(formatMoney(summary.drawn), { exact: true }).first().waitFor();
    expect(await cost.getByText(formatMoney(summary.principal), { exact: true }).count()).toBe(0);
    expectNoProblems();
  });

  it("the property's loans table shows the loan's rate today and the day it began", async () => {
    const { whitefieldFlat, homeLoan } = app().family!.assets;
    const terms = loanTerms(await assetData(app(), homeLoan.id))!;
    const rate = `${formatNumber(loanRateOn(terms, DEMO_TODAY), 2)}%`;
    expect(rate).not.toBe(`${formatNumber(terms.rate * 100, 2)}%`);

    const { page, expectNoProblems } = await app().open(`/property/${whitefieldFlat.id}`);
    await page.getByRole("heading", { name: whitefieldFlat.name, level: 1 }).waitFor();
    const row = section(page, "Loans").getByRole("row").filter({ hasText: homeLoan.name });
    await row.getByText(`Home loan · ${rate} · from ${formatDate(terms.disbursed)}`, { exact: true }).waitFor();
    expectNoProblems();
  });

  it("a pension statement with a withdrawal shows one gain in the preview and on the account page", async () => {
    const file = fileURLToPath(new URL("../web/imports/fixtures/nps-tier2.pdf", import.meta.url));
    const statement = (JSON.parse(readFileSync(`${file}.json`, "utf8")) as { statement: NpsStatement }).statement;
    expect(statement.totalWithdrawal).toBeGreaterThan(0);
    const gain = formatMoney(npsGain(statement.value, statement.totalContribution, statement.totalWithdrawal));

    const { page, expectNoProblems } = await app().open("/import");
    await page.getByRole("heading", { name: "Import statements" }).waitFor();
    await page.getByLabel("Statement file").setInputFiles(file);
    await page.getByText("NPS · Protean · Tier II").waitFor();
    await page.getByText(gain, { exact: true }).waitFor();
    await page.getByRole("button", { name: "Import statement" }).click();
    await page.getByRole("button", { name: "See NPS account" }).click();
    await page.getByRole("heading", { name: "Statements", exact: true }).waitFor();
    const row = section(page, "Statements").getByRole("row").filter({ hasText: formatDate(statement.period.to) });
    await row.getByText(gain, { exact: true }).waitFor();
    expectNoProblems();
  });

  it("a document reads one size on the tile and in its row", async () => {
    const rows = await throughHost(app(), () => listDocuments());
    const sized = rows.find((row) => (row.size ?? 0) > 0)!;
    const tiles = documentTiles(rows, [], DEMO_TODAY);

    const { page, expectNoProblems } = await app().open("/vault");
    await page.getByRole("heading", { name: "Documents vault", level: 1 }).waitFor();
    await page.getByText(tiles.sizeText, { exact: true }).waitFor();
    const row = page.getByRole("row").filter({ hasText: sized.file_name });
    await row.getByText(documentSizeText(sized.size)!, { exact: true }).waitFor();
    expectNoProblems();
  });

  it("a deposit redeemed early: its chart ends before the close, on the money put in", async () => {
    const vikram = app().family!.members.vikram.id;
    const data = {
      principal: 1_00_000,
      rate: 7,
      start: "2023-01-10",
      maturity: "2025-01-10",
      compounding: "quarterly",
      payout: "cumulative",
      closed: { date: "2024-06-20", amount: 1_10_000, how: "Redeemed" },
    };
    const id = await throughHost(app(), () =>
      saveAsset({ member_id: vikram, type: "fd", name: "Redeemed early FD", institution: "Canara Bank", data, is_closed: 1 }),
    );
    const { tracks } = await throughHost(app(), () => loadPortfolioTracks(null, DEMO_TODAY));
    const points = chartSeries([tracks.find((track) => track.key === `a${id}`)!], valueChartEnd(data, DEMO_TODAY), null);
    const last = points.at(-1)!;
    expect(last.date).toBe("2024-06-19");
    expect(points.every((point) => point.invested > 0 && point.invested === points[0].invested)).toBe(true);

    const { page, expectNoProblems } = await app().open(`/fixed/${id}`);
    await page.getByRole("heading", { name: "Redeemed early FD", level: 1 }).waitFor();
    const chart = section(page, "Value over time").locator(".recharts-wrapper");
    await chart.waitFor();
    const box = (await chart.boundingBox())!;
    await chart.hover({ position: { x: box.width - 14, y: box.height / 2 } });
    const tooltip = page.getByText(formatDate(last.date), { exact: true });
    await tooltip.waitFor();
    const rows = await tooltip.locator("..").innerText();
    expect(rows).toContain(formatMoney(last.assets));
    expect(rows).toMatch(new RegExp(`Money put in\\s*${formatMoney(last.invested)}`));
    expectNoProblems();
  });

  describe("a member with a fund bought dear and a term plan ending soon", () => {
    let memberId = 0;
    const member = "Rohan Rao";

    it("shows the loss with its minus sign on the holding, the dashboard and the growth report", async () => {
      const fund = Object.values(app().family!.instruments).find((holding) => holding.kind === "mf")!;
      const [price] = await sql<{ close: number }>(app(), "SELECT close FROM prices WHERE instrument_id = ? ORDER BY date DESC LIMIT 1", [fund.id]);
      memberId = await throughHost(app(), async () => {
        const id = await saveMember({ name: member, relation: "Son" });
        // ₹10 L that are worth ₹6 L today.
        const units = 6_00_000 / price.close;
        await addTransaction({ instrument_id: fund.id, member_id: id, date: "2024-12-16", type: "buy", units, price: 10_00_000 / units, amount: 10_00_000 });
        await saveAsset({
          member_id: id,
          type: "term",
          name: "Short cover",
          institution: "LIC",
          data: { sum_assured: 50_00_000, premium: 2_000, frequency: "monthly", next_due: "2025-01-30", end_date: "2027-06-30" },
        });
        return id;
      });
      const p = await portfolio(app(), memberId);
      const position = p.positions.find((candidate) => candidate.instrument.id === fund.id)!;
      const loss = formatYearlyReturn(position.xirr);
      expect(position.xirr!).toBeLessThan(0);
      expect(loss.startsWith(MINUS)).toBe(true);

      const holding = await app().open(`/investments/${fund.id}-${memberId}`);
      await holding.page.getByRole("heading", { name: fund.name, level: 1 }).waitFor();
      await holding.page.getByText(loss, { exact: true }).first().waitFor();
      holding.expectNoProblems();

      await holding.page.evaluate((id) => localStorage.setItem("corvane.member", String(id)), memberId);
      const dashboard = await app().open("/");
      await dashboard.page.getByRole("heading", { level: 1 }).first().waitFor();
      const hero = dashboard.page.getByText(formatYearlyReturn(p.totals.xirr), { exact: true }).first();
      await hero.waitFor();
      expect(await hero.getAttribute("class")).toContain("text-loss");
      dashboard.expectNoProblems();

      const growthReturn = formatYearlyReturn((await report(app(), memberId)).xirr);
      expect(growthReturn.startsWith(MINUS)).toBe(true);
      const reports = await app().open("/reports");
      await reports.page.getByRole("heading", { name: "Wealth growth", level: 1 }).waitFor();
      const counted = reports.page.getByText(growthReturn, { exact: true });
      await expect.poll(() => counted.count()).toBe(2);
      expect(await counted.first().getAttribute("class")).toContain("text-loss");
      reports.expectNoProblems();
    });

    it("counts no premium after the term plan's cover ends in the next 12 months", async () => {
      const [p, sources] = [await portfolio(app(), memberId), await throughHost(app(), () => loadCashSources(memberId))];
      const assets = p.manual.map((holding) => ({ name: holding.asset.name, type: holding.asset.type, data: holding.data, liability: holding.liability }));
      const months = upcomingMoney(assets, DEMO_TODAY, 12, sources.incomes, sources.sips);
      const premiums = months.flatMap((month) => month.items).filter((item) => item.label === "Premium due · Short cover");
      expect(premiums.map((item) => item.date).at(-1)).toBe("2027-06-30");
      expect(premiums.length).toBe(7);
      const { subtitle } = next12Summary(months, sources.incomes.length > 0);
      expect(subtitle).toContain(`${formatMoneyShort(14_000)} going out`);

      const { page, expectNoProblems } = await app().open("/");
      await page.getByRole("heading", { name: "Next 12 months", exact: true }).waitFor();
      await section(page, "Next 12 months").getByText(subtitle, { exact: true }).waitFor();
      expectNoProblems();
    });

    it("a second SIP plan on the fund claims none of the first plan's purchases", async () => {
      const fund = Object.values(app().family!.instruments).find((holding) => holding.kind === "mf")!;
      const [price] = await sql<{ close: number }>(app(), "SELECT close FROM prices WHERE instrument_id = ? ORDER BY date DESC LIMIT 1", [fund.id]);
      const planned = { instrumentId: fund.id, memberId, folio: null, frequency: "monthly", end: null, status: "active", generatedThrough: "2026-12-14", stepUp: 0 } as const;
      const [first, second] = await throughHost(app(), async () => {
        const plans: SipPlan[] = [];
        for (const plan of [
          { ...planned, amount: 5_000, day: 10, start: "2026-09-10" },
          { ...planned, amount: 2_000, day: 12, start: "2026-10-12" },
        ]) {
          plans.push({ ...plan, id: await saveSipPlan(plan) });
        }
        for (const date of ["2026-09-10", "2026-10-10", "2026-11-10", "2026-12-10"]) {
          await addTransaction({ instrument_id: fund.id, member_id: memberId, date, type: "buy", units: 5_000 / price.close, price: price.close, amount: 5_000 });
        }
        return plans;
      });
      const txns = await throughHost(app(), () => listTransactions(fund.id, memberId));
      expect(instalmentRows(first, [first, second], txns, DEMO_TODAY).map((row) => row.status)).toEqual(["recorded", "recorded", "recorded", "recorded"]);
      expect(instalmentRows(second, [first, second], txns, DEMO_TODAY).map((row) => row.status)).toEqual(["removed", "removed", "removed"]);

      const { page, expectNoProblems } = await app().open(`/investments/${fund.id}-${memberId}`);
      await page.getByRole("heading", { name: fund.name, level: 1 }).waitFor();
      for (const [date, status] of [
        ["10 Dec 2026", "Recorded"],
        ["12 Dec 2026", "Removed"],
        ["12 Nov 2026", "Removed"],
      ]) {
        await page.getByRole("row").filter({ hasText: date }).filter({ hasText: status }).first().waitFor();
      }
      expect(await page.getByRole("row").filter({ hasText: "12 Dec 2026" }).filter({ hasText: "Recorded" }).count()).toBe(0);
      expectNoProblems();
    });
  });
});
