// The holding page's panels in Chromium on the demo family: a partly sold
// share's capital gains against the finance engine, as if sold today and
// realised, and its dividends with one corrected to what reached the bank;
// its growth with the same money replayed into other places, against the
// replay run here on the same flows and histories; a split's bonus shares;
// a demerger recorded for one member and dismissed for another.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { computePortfolio, demergerInType, demergerOutType, fxLookupOrZero, loadHistory, loadPortfolioData, loadPortfolioTracks } from "../web/finance";
import { actualPath, benchmarkHistory, type PathChoice, simulatePath } from "../web/investments/panels";
import { growthGrid } from "../web/investments/panels/holdingGrowth";
import { positionGains, type PositionGains } from "../web/investments/panels/positionGains";
import { formatDate, formatMoney } from "../web/format";
import { dbExecute } from "../web/data";
import { hostBridge } from "../web/data/testing/devhost";
import { installBridge } from "../web/data/testing/installBridge";
import { type App, DEMO_TODAY, sql, useApp } from "./support/app";
import { screenshots } from "./support/screenshots";

const section = (page: Page, title: string) => page.locator("section").filter({ has: page.getByRole("heading", { name: title, exact: true }) });

/** The engine's gains of one holding on the day the page shows. */
async function engineGains(app: App, instrumentId: number, memberId: number): Promise<PositionGains> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    const [raw, history] = await Promise.all([loadPortfolioData(), loadHistory()]);
    const pos = computePortfolio(raw, null, DEMO_TODAY).positions.find((p) => p.instrument.id === instrumentId && p.memberId === memberId)!;
    const rows = raw.txns.filter((t) => t.instrument_id === instrumentId && t.member_id === memberId);
    return positionGains(pos.instrument, memberId, rows, pos, DEMO_TODAY, fxLookupOrZero(raw, history));
  } finally {
    uninstall();
  }
}

/** What each path is worth today when the holding's money goes there instead, worked out here as the page does. */
async function replayedValues(app: App, trackKey: string, choices: PathChoice[]): Promise<{ first: string; values: number[]; lateStarts: (string | null)[] }> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    const { tracks } = await loadPortfolioTracks(null, DEMO_TODAY);
    const money = tracks.find((track) => track.key === trackKey)!.money;
    const first = money.map((flow) => flow.date).sort()[0];
    const grid = growthGrid(first, DEMO_TODAY);
    const results = await Promise.all(choices.map(async (choice) => simulatePath(money, choice, await benchmarkHistory(choice), DEMO_TODAY, grid)));
    return { first, values: results.map((result) => result.value), lateStarts: results.map((result) => result.lateStart) };
  } finally {
    uninstall();
  }
}

describe("the holding panels", () => {
  const app = useApp({ path: "/investments" });

  it("shows a partly sold share's gains as the engine has them, today and realised", async () => {
    const infy = app().family!.instruments.infy;
    const { page, expectNoProblems } = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    const gains = section(page, "Capital gains");
    await gains.getByText("Taxed as equity · lots sold oldest first (FIFO)").waitFor();
    const engine = await engineGains(app(), infy.id, infy.memberId);
    const open = engine.open!;
    const longGain = open.filter((lot) => lot.term === "long").reduce((sum, lot) => sum + lot.gain, 0);
    expect(open.length).toBeGreaterThan(0);
    await gains.getByText(formatMoney(longGain), { exact: true }).first().waitFor();
    for (const lot of open) await gains.getByText(formatMoney(lot.proceeds), { exact: true }).first().waitFor();
    await gains.getByText("Tax if sold today").waitFor();
    await screenshots(page, "investments", "panels");

    await gains.getByRole("button", { name: "Realised" }).click();
    expect(engine.realised.length).toBeGreaterThan(0);
    for (const sale of engine.realised) await gains.getByText(formatMoney(sale.gain), { exact: true }).first().waitFor();
    await gains.getByText("LTCG", { exact: true }).first().waitFor();
    expectNoProblems();
  });

  it("creates, pauses and deletes a fund's SIP plan", async () => {
    const flexi = app().family!.instruments.flexi;
    const { page, expectNoProblems } = await app().open(`/investments/${flexi.id}-${flexi.memberId}`);
    const sips = section(page, "SIP");
    const plans = await sql<{ amount: number; frequency: string }>(app(), "SELECT amount, frequency FROM sips WHERE instrument_id = ? AND member_id = ? AND status = 'active'", [flexi.id, flexi.memberId]);
    expect(plans.length).toBeGreaterThan(0);
    await sips.getByText(`${formatMoney(plans.reduce((sum, plan) => sum + plan.amount, 0))} a month · ${plans.length} running`).waitFor();
    await sips.getByText("In CAS").or(sips.getByText("Recorded")).or(sips.getByText("Expected")).first().waitFor();
    await screenshots(page, "investments", "panels-sip");

    await sips.getByRole("button", { name: "Another SIP" }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByRole("button", { name: "Set up SIP" }).click();
    await dialog.getByText("Enter the SIP amount").waitFor();
    await dialog.getByLabel("Amount (₹)").fill("2,345");
    await dialog.getByRole("button", { name: "Set up SIP" }).click();
    await page.getByText("SIP set up", { exact: true }).waitFor();
    const [created] = await sql<{ id: number; status: string; amount: number }>(app(), "SELECT id, status, amount FROM sips WHERE instrument_id = ? AND amount = 2345", [flexi.id]);
    expect(created).toMatchObject({ status: "active", amount: 2345 });

    const block = sips.locator("div.py-3").filter({ hasText: formatMoney(2345) });
    await block.getByRole("button", { name: "Pause" }).click();
    await block.getByText("Paused", { exact: true }).waitFor();
    expect(await sql(app(), "SELECT status FROM sips WHERE id = ?", [created.id])).toEqual([{ status: "paused" }]);
    await block.getByRole("button", { name: "Delete" }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Delete" }).click();
    await page.getByText("SIP plan deleted", { exact: true }).waitFor();
    expect(await sql(app(), "SELECT id FROM sips WHERE id = ?", [created.id])).toEqual([]);
    expectNoProblems();
  });

  it("offers the bonus shares of a split the ledger lacks and writes them", async () => {
    const asha = app().family!.members.asha;
    const symbol = "SPLITCO.NS";
    const days = Array.from({ length: 200 }, (_, i) => ({ date: new Date(Date.UTC(2023, 0, 2 + i * 7)).toISOString().slice(0, 10), close: 1000 + (i % 5) }));
    app().market.setChart(symbol, { days: days.filter((day) => day.date <= DEMO_TODAY), splits: [{ date: "2024-06-10", ratio: 2 }] });
    const uninstall = installBridge(hostBridge(app().host.address));
    let instrumentId = 0;
    try {
      instrumentId = (await dbExecute("INSERT INTO instruments(kind, name, symbol, currency) VALUES ('stock', 'Split Co Ltd', ?, 'INR')", [symbol])).last_insert_id;
      await dbExecute("INSERT INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, source) VALUES (?, ?, '2023-03-01', 'buy', 50, 2000, 10000000, 'manual')", [instrumentId, asha.id]);
    } finally {
      uninstall();
    }
    const { page, expectNoProblems } = await app().open(`/investments/${instrumentId}-${asha.id}`);
    await page.getByText("1:1 bonus or 2-for-1 split", { exact: false }).waitFor();
    await page.getByRole("button", { name: "Add 50 shares" }).click();
    await page.getByText("Added 50 bonus shares", { exact: true }).waitFor();
    expect(await sql(app(), "SELECT type, units, amount_minor, price, note FROM transactions WHERE instrument_id = ? AND type = 'bonus'", [instrumentId])).toEqual([
      { type: "bonus", units: 50, amount_minor: 0, price: null, note: "1:1 bonus or 2-for-1 split (from Yahoo)" },
    ]);
    await expect.poll(() => page.getByRole("button", { name: "Add 50 shares" }).count()).toBe(0);
    expectNoProblems();
  });

  it("corrects a dividend to what reached the bank", async () => {
    const infy = app().family!.instruments.infy;
    const { page, expectNoProblems } = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    const dividends = section(page, "Dividends");
    await dividends.getByText("Paid out to you. Already part of this holding's XIRR.").waitFor();
    const amount = dividends.getByLabel(/^Amount received on /).first();
    await amount.waitFor();
    const stored = await sql<{ id: number; source: string }>(app(), "SELECT id, source FROM transactions WHERE instrument_id = ? AND member_id = ? AND type = 'dividend' ORDER BY date DESC, id DESC LIMIT 1", [infy.id, infy.memberId]);
    await amount.fill("900");
    await amount.press("Enter");
    await page.getByText("Dividend amount saved", { exact: true }).waitFor();
    const [row] = await sql(app(), "SELECT amount_minor, note FROM transactions WHERE id = ?", [stored[0].id]);
    expect(row.amount_minor).toBe(-90000);
    if (stored[0].source === "yahoo-dividend") expect(row.note).toMatch(/^Edited for \d+(\.\d+)? units$/);
    expectNoProblems();
  });

  it("replays a share's money into the index, a fixed rate, the liquid fund's stand-in rate and gold", async () => {
    const infy = app().family!.instruments.infy;
    const { page, expectNoProblems } = await app().open(`/investments/${infy.id}-${infy.memberId}`);
    const growth = section(page, "How it has grown");
    const nifty: PathChoice = { kind: "symbol", symbol: "^NSEI", label: "Nifty 50 index" };
    const fixed = (rate: number): PathChoice => ({ kind: "rate", rate, compounding: "quarterly", label: "Fixed deposit" });
    const liquid: PathChoice = { kind: "rate", rate: 0.065, compounding: "yearly", label: "Liquid fund (6.5%)" };
    const gold: PathChoice = { kind: "symbol", symbol: "GOLDBEES.NS", label: "Gold (GOLDBEES)" };
    const expected = await replayedValues(app(), `${infy.id}:${infy.memberId}`, [nifty, fixed(0.07), fixed(0.08), liquid, gold]);
    await growth.getByText(`Since your first investment on ${formatDate(expected.first)} · weekly values`).waitFor();
    const row = (label: string) => growth.getByRole("row").filter({ hasText: label });
    const button = (name: string) => growth.getByRole("button", { name, exact: true });

    await button("Nifty 50 index").click();
    await row("Nifty 50 index").getByText(formatMoney(expected.values[0]), { exact: true }).waitFor();
    expect(expected.lateStarts[0]).toBe("2024-12-31");
    await growth.getByText(`Nifty 50 index's history starts ${formatDate("2024-12-31")}.`, { exact: false }).waitFor();
    await button("Fixed rate").click();
    await row("Fixed deposit").getByText(formatMoney(expected.values[1]), { exact: true }).waitFor();
    const rate = growth.getByLabel("Fixed deposit rate (% a year)");
    await rate.fill("8");
    await rate.press("Enter");
    await row("Fixed deposit").getByText(formatMoney(expected.values[2]), { exact: true }).waitFor();
    await growth.scrollIntoViewIfNeeded();
    await screenshots(page, "investments", "growth");

    // No liquid fund in the AMFI list: a third choice takes Path C's place as a 6.5 % rate.
    await button("Liquid fund").click();
    await row("Liquid fund (6.5%)").getByText(formatMoney(expected.values[3]), { exact: true }).waitFor();
    expect(await row("Fixed deposit").count()).toBe(0);
    expect(await button("Fixed rate").getAttribute("aria-pressed")).toBe("false");
    await button("Nifty 50 index").click();
    await expect.poll(() => row("Nifty 50 index").count()).toBe(0);
    await button("Gold").click();
    await row("Gold (GOLDBEES)").getByText(formatMoney(expected.values[4]), { exact: true }).waitFor();
    await row("Gold (GOLDBEES)").getByRole("button", { name: "Remove path" }).click();
    await row("Liquid fund (6.5%)").getByRole("button", { name: "Remove path" }).click();
    await expect.poll(() => growth.getByRole("table").count()).toBe(0);
    expectNoProblems();
  });

  it("records a demerger for one member and lets another dismiss it", async () => {
    const { asha, vikram } = app().family!.members;
    const days = (close: number) => [
      { date: "2026-12-14", close: close - 4 },
      { date: DEMO_TODAY, close },
    ];
    app().market.setChart("TATAMOTORS.NS", { days: days(410) });
    app().market.setChart("TMCV.NS", { days: days(310) });
    const uninstall = installBridge(hostBridge(app().host.address));
    let parentId = 0;
    try {
      parentId = (await dbExecute("INSERT INTO instruments(kind, name, isin, symbol, exchange, currency) VALUES ('stock', 'Tata Motors Ltd', 'INE155A01022', 'TATAMOTORS.NS', 'NSE', 'INR')")).last_insert_id;
      await dbExecute("INSERT INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, source) VALUES (?, ?, '2024-05-02', 'buy', 100, 900, 9000000, 'manual')", [parentId, asha.id]);
      await dbExecute("INSERT INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, source) VALUES (?, ?, '2025-01-10', 'buy', 40, 800, 3200000, 'manual')", [parentId, vikram.id]);
    } finally {
      uninstall();
    }

    const asPage = await app().open(`/investments/${parentId}-${asha.id}`);
    await asPage.page.getByText("You should also hold 100 Tata Motors Ltd (TMCV) shares", { exact: true }).waitFor();
    await asPage.page.getByText(formatMoney(100 * 310, true), { exact: true }).first().waitFor();
    await asPage.page.getByText(formatMoney(90_000 * 0.3115), { exact: true }).first().waitFor();
    await asPage.page.getByText("· 68.85% of your cost", { exact: true }).waitFor();
    await screenshots(asPage.page, "investments", "demerger");
    await asPage.page.getByRole("button", { name: "Add 100 TMCV shares" }).click();
    await asPage.page.getByText("Added 100 TMCV shares", { exact: true }).waitFor();
    const [child] = await sql<{ id: number }>(app(), "SELECT id FROM instruments WHERE isin = 'INE1TAE01010'");
    expect(
      await sql(app(), "SELECT instrument_id, type, units, amount_minor FROM transactions WHERE member_id = ? AND type IN (?, ?) ORDER BY type", [asha.id, demergerInType, demergerOutType]),
    ).toEqual(
      [
        { instrument_id: child.id, type: demergerInType, units: 100, amount_minor: 2_803_500 },
        { instrument_id: parentId, type: demergerOutType, units: 0, amount_minor: -2_803_500 },
      ].sort((a, b) => (a.type < b.type ? -1 : 1)),
    );
    expect(await sql(app(), "SELECT date, close FROM prices WHERE instrument_id = ? AND source = 'Yahoo' ORDER BY date LIMIT 1", [child.id])).toEqual([{ date: DEMO_TODAY, close: 310 }]);
    await expect.poll(() => asPage.page.getByRole("button", { name: "Add 100 TMCV shares" }).count()).toBe(0);
    asPage.expectNoProblems();

    const vikramPage = await app().open(`/investments/${parentId}-${vikram.id}`);
    await vikramPage.page.getByText("You should also hold 40 Tata Motors Ltd (TMCV) shares", { exact: true }).waitFor();
    await vikramPage.page.getByRole("button", { name: "I sold them / not mine" }).click();
    await expect.poll(() => vikramPage.page.getByRole("button", { name: "I sold them / not mine" }).count()).toBe(0);
    const [dismissed] = await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = 'demergers_dismissed'");
    expect(JSON.parse(dismissed.value)).toEqual([`tata-motors-2025|${parentId}|${vikram.id}`]);
    vikramPage.expectNoProblems();
  });

  it("compares a renewed deposit's money with the index and a fixed rate in the Path not taken dialog", async () => {
    const fd = app().family!.assets.ashaFd;
    const { page, expectNoProblems } = await app().open(`/fixed/${fd.id}`);
    const nifty: PathChoice = { kind: "symbol", symbol: "^NSEI", label: "Nifty 50 index" };
    const fixed: PathChoice = { kind: "rate", rate: 0.0725, compounding: "quarterly", label: "Fixed deposit" };
    const uninstall = installBridge(hostBridge(app().host.address));
    let expected: { actual: number; nifty: number; fixed: number; first: string };
    try {
      const track = (await loadPortfolioTracks(null, DEMO_TODAY)).tracks.find((candidate) => candidate.key === `a${fd.id}`)!;
      const series = await benchmarkHistory(nifty);
      expected = {
        actual: actualPath(track.money, track.value, DEMO_TODAY).value,
        nifty: simulatePath(track.money, nifty, series, DEMO_TODAY).value,
        fixed: simulatePath(track.money, fixed, [], DEMO_TODAY).value,
        first: track.money.map((flow) => flow.date).sort()[0],
      };
    } finally {
      uninstall();
    }
    await page.getByRole("button", { name: "Path not taken" }).click();
    const dialog = page.getByRole("dialog", { name: "Path not taken · HDFC Bank FD" });
    const card = (title: string) => dialog.locator("div.rounded-lg").filter({ has: page.getByText(title, { exact: true }) });
    await card("Actual").getByText(formatMoney(expected.actual, true), { exact: true }).waitFor();
    await dialog.getByText(` · since ${formatDate(expected.first)}`, { exact: true }).waitFor();
    await card("Path B").getByRole("button", { name: "Nifty 50 index" }).click();
    await card("Path C").getByRole("button", { name: "Fixed rate" }).click();
    await card("Path B").getByText(formatMoney(expected.nifty, true), { exact: true }).waitFor();
    await card("Path C").getByText(formatMoney(expected.fixed, true), { exact: true }).waitFor();
    await card("Path C").getByLabel("Fixed deposit rate (% a year)").waitFor();
    await dialog.getByText("Nifty 50 index's price history starts 31 Dec 2024; earlier money is bought at its first price.", { exact: false }).waitFor();
    await dialog.getByRole("row").filter({ hasText: "Nifty 50 index" }).getByText(formatMoney(expected.nifty), { exact: true }).waitFor();
    await screenshots(page, "investments", "path-dialog");
    await dialog.getByRole("button", { name: "A maturity" }).click();
    await dialog.getByText(` · from ${formatDate("2024-11-20")}`, { exact: true }).waitFor();
    expect(await dialog.getByLabel("Maturity").inputValue()).toBe("2024-11-20");
    expectNoProblems();
  });
});
