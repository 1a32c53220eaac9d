// The holding page's panels in Chromium on the demo family: a partly sold
// share's capital gains against the finance engine, as if sold today and
// realised, and its dividends with one corrected to what reached the bank.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { computePortfolio, fxLookupOrZero, loadHistory, loadPortfolioData } from "../web/finance";
import { positionGains, type PositionGains } from "../web/investments/panels/positionGains";
import { formatMoney } from "../web/shell/format";
import { dbExecute } from "../web/shell/data";
import { hostBridge } from "../web/testing/devhost";
import { installBridge } from "../web/testing/installBridge";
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
});
