// The reports in Chromium on the demo family: the growth report's figures
// against the finance engine on the same ledger, its basis switch, its quiet
// history update on the first visit, and its print to A4; the cash-flow page
// with its income totals, month chart, month corrections and income dialog;
// the tax page's typed amounts and the lots about to turn long-term.
import { execFileSync } from "node:child_process";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { incomeFromRow, loadPortfolioTracks, monthlyChanges } from "../web/finance";
import { monthlyMoney } from "../web/dashboard";
import { loadCashSources } from "../web/dashboard/money/cashSources";
import { incomeTotals } from "../web/reports/cashFlowFigures";
import { listIncome } from "../web/data";
import { growthReport } from "../web/reports/growthReport";
import { DASH, formatDate, formatMoney, formatMoneyShort, formatSignedMoney } from "../web/format";
import { hostBridge } from "../web/data/testing/devhost";
import { installBridge } from "../web/data/testing/installBridge";
import { type App, DEMO_TODAY, sql, useApp } from "./support/app";
import { reportPath } from "./support/paths";
import { loadCapitalGains } from "../web/investments/panels/useCapitalGains";
import { memberGainsForFy, reliefNote } from "../web/investments/panels";
import { taxIfSoldToday } from "../web/investments/panels/positionGains";
import { addTransaction } from "../web/data";
import { turningLongTerm } from "../web/reports/turningLongTerm";
import { screenshots, SMALL_WINDOW } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";

/** Runs page code in node against the app's ledger, the bridge removed again afterwards. */
async function throughHost<T>(app: App, work: () => Promise<T>): Promise<T> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    return await work();
  } finally {
    uninstall();
  }
}

const engineReport = (app: App, basis: "fy" | "calendar") =>
  throughHost(app, async () => growthReport(await loadPortfolioTracks(null, DEMO_TODAY), basis, DEMO_TODAY));

const yearRows = (page: Page) => page.locator("tr.yr");

/** Prints the page as Chromium does to A4 and reads the PDF back with poppler. */
async function printedText(page: Page, name: string) {
  const path = reportPath(name);
  await page.emulateMedia({ media: "print" });
  await page.pdf({ path, format: "A4", preferCSSPageSize: true, printBackground: true });
  await page.emulateMedia({ media: "screen" });
  const info = execFileSync("pdfinfo", [path], { encoding: "utf8" });
  expect(info).toMatch(/Page size:.*\(A4\)/);
  return execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" });
}

describe("the growth report", () => {
  const app = useApp({ path: "/reports" });

  it("shows the engine's year rows, totals and net worth, on either basis", async () => {
    const { page, expectNoProblems } = app().page;
    const report = await engineReport(app(), "fy");
    const last = report.rows.at(-1)!;
    await pageHeading(page, "Wealth growth");
    await page.getByText(formatMoney(last.nwEnd), { exact: true }).first().waitFor();
    expect(report.loans).toBe(true);
    await page.getByText("Loans still owed − " + formatMoney(last.owedEnd)).waitFor();

    await expect.poll(() => yearRows(page).count()).toBe(report.rows.length);
    const newest = await yearRows(page).first().innerText();
    expect(newest).toContain(last.label);
    expect(newest).toContain("so far");
    for (const figure of [last.nwStart, last.saved, last.nwEnd]) expect(newest).toContain(formatMoneyShort(figure));
    const total = await page.locator("tr.total").last().innerText();
    expect(total).toContain(`${report.rows[0].label} – ${last.label}`);
    expect(total).toContain(formatMoneyShort(report.totals.saved));
    await page.getByRole("heading", { name: "Loans and net worth" }).waitFor();
    await screenshots(page, "reports", "growth");
    await screenshots(page, "reports", "growth-small", { size: SMALL_WINDOW });
    // The numbers fit their card: nothing scrolls sideways at the usual width.
    const numbers = page.locator("section").filter({ has: page.getByRole("heading", { name: "The numbers" }) }).locator(".overflow-x-auto");
    expect(await numbers.evaluate((box) => box.scrollWidth - box.clientWidth)).toBeLessThanOrEqual(0);

    // A year opens into its classes, members and movers.
    await yearRows(page).nth(1).click();
    await page.getByText(`By asset class · ${report.rows.at(-2)!.label}`).waitFor();
    await page.getByText("Biggest movers", { exact: true }).waitFor();
    await page.locator("main").evaluate((main) => main.scrollTo(0, 700));
    await screenshots(page, "reports", "growth-year");
    await yearRows(page).nth(1).locator("button[aria-expanded]").press("Enter");
    await expect.poll(() => page.getByText("Biggest movers", { exact: true }).count()).toBe(0);

    const calendar = await engineReport(app(), "calendar");
    await page.getByRole("button", { name: "Calendar year" }).click();
    await expect.poll(() => yearRows(page).first().innerText()).toContain(calendar.rows.at(-1)!.label);
    expect(await yearRows(page).count()).toBe(calendar.rows.length);
    await page.getByText(`since Jan ${calendar.rows[0].year}`).waitFor();
    await page.getByRole("button", { name: "Financial year" }).click();
    await page.getByText(`since Apr ${report.rows[0].year}`).waitFor();
    expectNoProblems();
  });

  it("prints to A4 without the page's actions or the navigation", async () => {
    const { page, expectNoProblems } = await app().open("/reports");
    await page.getByText("The numbers").waitFor();
    const text = await printedText(page, "reports-growth.pdf");
    for (const words of ["Wealth growth", "Net worth and your own money", "The numbers", "How this is worked out"]) expect(text).toContain(words);
    expect(text).not.toContain("Update price history");
    expect(text).not.toContain("Settings");
    expectNoProblems();
  });

  it("fetches the missing month-end history once on the first visit, without a toast", async () => {
    await app().host.invoke("db_execute", { sql: "DELETE FROM history", params: [] });
    const before = await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = 'history_updated_at'");
    const asked = app().market.requests("mf_history").length;
    const { page, expectNoProblems } = await app().open("/reports");
    await page.getByText("The numbers").waitFor();
    await expect
      .poll(async () => (await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = 'history_updated_at'"))[0]?.value)
      .not.toBe(before[0]?.value);
    await expect.poll(() => page.getByText("(fetching…)").count()).toBe(0);
    const written = await sql<{ n: number }>(app(), "SELECT COUNT(*) AS n FROM history");
    expect(written[0].n).toBeGreaterThan(0);
    const fetched = app().market.requests("mf_history").length - asked;
    expect(fetched).toBeGreaterThan(0);
    // The reload after the update does not start another one.
    await page.waitForTimeout(1500);
    expect(app().market.requests("mf_history").length - asked).toBe(fetched);
    expect(await page.getByText("Price history updated").count()).toBe(0);
    expectNoProblems();
  });
});

describe("the cash-flow page", () => {
  const app = useApp({ path: "/cashflow" });
  const salaryData = async () =>
    JSON.parse((await sql<{ data: string }>(app(), "SELECT data FROM income WHERE id = ?", [app().family!.income.ashaSalary.id]))[0].data);

  it("shows the income totals of the recorded sources and the months of the year", async () => {
    const { page, expectNoProblems } = app().page;
    const records = await throughHost(app(), async () => (await listIncome()).map(incomeFromRow));
    const totals = incomeTotals(records, DEMO_TODAY);
    await pageHeading(page, "Cash flow");
    await page.getByText(`${formatMoneyShort(totals.monthly)} a month`, { exact: true }).waitFor();
    await page.getByText(`${formatMoneyShort(totals.yearly)} a year`, { exact: true }).waitFor();
    for (const record of records) await page.getByText(record.name, { exact: true }).first().waitFor();
    await page.getByRole("heading", { name: "Why your wealth moved" }).waitFor();
    await page.getByText("The months · FY 2026-27").waitFor();
    await page.getByRole("heading", { name: "Month by month · FY 2026-27" }).waitFor();
    await screenshots(page, "reports", "cashflow");
    await screenshots(page, "reports", "cashflow-small", { size: SMALL_WINDOW });
    await page.getByRole("heading", { name: "FY 2026-27 so far" }).scrollIntoViewIfNeeded();
    await page.getByText("Where the income went").waitFor();
    await screenshots(page, "reports", "cashflow-year");
    await page.getByRole("button", { name: "Calendar year" }).click();
    await page.getByText("The months · 2026").waitFor();
    await page.getByRole("button", { name: "Financial year" }).click();
    const text = await printedText(page, "reports-cashflow.pdf");
    expect(text).toContain("Income sources");
    expect(text).not.toContain("Add income");
    expectNoProblems();
  });

  it("shows the month picked on the chart, with where its change came from and where its money went", async () => {
    const { page, expectNoProblems } = await app().open("/cashflow");
    // The last finished month is shown first.
    await page.getByRole("heading", { name: "Where November's change came from" }).waitFor();
    // A month's bar is named by its figure and month and described by the rest of its tooltip.
    const october = page.locator("g").filter({ has: page.locator("desc", { hasText: /^October: [▲▼] / }) }).locator('g[role="button"]');
    await october.click();
    await page.getByRole("heading", { name: "Where October's change came from" }).waitFor();
    expect(await october.getAttribute("aria-pressed")).toBe("true");
    const card = page.getByRole("button", { name: /^Oct 2026/ });
    await card.getByText("shown above").waitFor();
    expect(await page.getByLabel("Month", { exact: true }).inputValue()).toBe("2026-10");
    await page.getByRole("button", { name: "October 2026: each payment, and correct its income ›" }).click();
    await page.getByText("Income · October 2026").waitFor();
    await page.getByText("Where it went", { exact: true }).waitFor();
    await page.getByText(/^SIPs & regular · /).waitFor();
    await page.getByText("Spent (worked out)").waitFor();
    await page.getByRole("heading", { name: "Where October's change came from" }).scrollIntoViewIfNeeded();
    await screenshots(page, "reports", "cashflow-months");
    await screenshots(page, "reports", "cashflow-months-small", { size: SMALL_WINDOW });

    await page.getByText("Where it went", { exact: true }).scrollIntoViewIfNeeded();
    await screenshots(page, "reports", "cashflow-payments");

    // The month picker of the block switches it too.
    await page.getByLabel("Month", { exact: true }).selectOption("2026-09");
    await page.getByRole("heading", { name: "Where September's change came from" }).waitFor();
    expectNoProblems();
  });

  it("counts the let flat's rent once: November's new money came from income, and December's income is all in", async () => {
    const { page, expectNoProblems } = await app().open("/cashflow");
    const months = ["2026-11", "2026-12"];
    const { rows, money } = await throughHost(app(), async () => {
      const { tracks } = await loadPortfolioTracks(null, DEMO_TODAY);
      const sources = await loadCashSources(null);
      const money = monthlyMoney({ tracks, incomes: sources.incomes, holdings: sources.holdings, months, asOf: DEMO_TODAY, payroll: sources.payroll, sips: sources.sips });
      const flows = Object.fromEntries(money.map((month) => [month.key, month]));
      return { rows: monthlyChanges(tracks.filter((track) => !track.liability), tracks.filter((track) => track.liability), months, DEMO_TODAY, flows), money };
    });
    const [november, december] = rows;
    const [record] = money;
    // The rent is November's income, once, and is not taken out of the flat as well.
    expect(record.incomeItems.filter((item) => item.name === "Rent · Kothrud flat").map((item) => item.amount)).toEqual([30_630]);
    // (What is taken out is the gold bond's interest, which no income source records.)
    expect(record.items.filter((item) => item.kind === "out" && /Kothrud/.test(item.label))).toEqual([]);
    expect(record.fromOther).toBe(0);
    // So all the new money, the SIPs and the loans' principal less what a holding paid out, came from income.
    expect(record.sip).toBeGreaterThan(0);
    expect(record.emiPrincipal).toBeGreaterThan(0);
    expect(Math.abs(november.fromIncome - (record.sip + record.lump - record.takenOut + record.emiPrincipal))).toBeLessThan(1);
    expect(Math.abs(november.notFromIncome)).toBeLessThan(0.5);

    const card = page.getByRole("button", { name: /^Nov 2026/ });
    const figure = (label: string) => card.locator("div").filter({ has: page.getByText(label, { exact: true }) }).locator("dd");
    await expect.poll(() => figure("From income").innerText()).toBe(formatSignedMoney(november.fromIncome));
    expect(await figure("Not from income").innerText()).toBe(DASH);
    // Every income of December was paid on the 1st: nothing is still to come.
    const panel = page.locator("section").filter({ has: page.getByRole("heading", { name: "Why your wealth moved" }) });
    await panel.getByText(/^SIPs|^loan principal/).first().waitFor();
    expect(await panel.getByText("this month's income isn't all in yet").count()).toBe(0);
    expect(december.fromIncome).toBeGreaterThan(0);
    expectNoProblems();
  });

  it("refuses an income correction that is not an amount and keeps the month", async () => {
    const { page, expectNoProblems } = await app().open("/cashflow");
    const salary = app().family!.income.ashaSalary.name;
    const before = await salaryData();
    await page.getByRole("button", { name: "November 2026: each payment, and correct its income ›" }).click();
    await page.getByText("Income · November 2026").waitFor();
    const entry = page.locator("li").filter({ hasText: salary }).filter({ has: page.getByRole("button", { name: "Correct" }) });
    await entry.getByRole("button", { name: "Correct" }).click();
    const field = page.getByLabel(`${salary} in November 2026`);
    await field.fill("lots");
    await field.press("Enter");
    await page.getByRole("alert").filter({ hasText: "Enter the amount received this month" }).waitFor();
    expect(await salaryData()).toEqual(before);

    await field.fill("1.9L");
    await field.press("Enter");
    await expect.poll(async () => (await salaryData()).overrides?.["2026-11"]).toBe(190_000);
    await entry.getByText("corrected").waitFor();
    await entry.getByRole("button", { name: "Reset" }).click();
    await expect.poll(async () => Object.hasOwn((await salaryData()).overrides ?? {}, "2026-11")).toBe(false);
    expectNoProblems();
  });

  it("adds an income source through the dialog, checking its fields first", async () => {
    const { page, expectNoProblems } = await app().open("/cashflow");
    await page.getByRole("button", { name: "Add income" }).first().click();
    const dialog = page.getByRole("dialog");
    await dialog.getByRole("button", { name: "Save" }).click();
    await dialog.getByText("Give it a name, like “Salary – Infosys”.").waitFor();
    await dialog.getByLabel("Name").fill("Consulting · Pune");
    await dialog.getByRole("button", { name: "Save" }).click();
    await dialog.getByText("Enter the take-home amount.").waitFor();
    await dialog.getByLabel("Take-home amount (₹)").fill("40,000");
    await dialog.getByLabel("Kind").selectOption("business");
    await dialog.getByLabel("How often").selectOption("quarterly");
    await screenshots(page, "reports", "cashflow-income-dialog");
    await dialog.getByRole("button", { name: "Save" }).click();
    await page.getByText("Income added").waitFor();
    const rows = await sql<{ amount: number; frequency: string; kind: string }>(app(), "SELECT amount, frequency, kind FROM income WHERE name = 'Consulting · Pune'");
    expect(rows).toEqual([{ amount: 40_000, frequency: "quarterly", kind: "business" }]);
    expectNoProblems();
  });
});

describe("the tax page", () => {
  const app = useApp({ path: "/tax" });
  const entries = async () => (await sql<{ value: string }>(app(), "SELECT value FROM settings WHERE key = 'tax_entries'"))[0]?.value ?? null;

  it("stores a typed amount for the member and year, and clearing it removes the key", async () => {
    const { page, expectNoProblems } = app().page;
    const asha = app().family!.members.asha;
    const fy = Number(DEMO_TODAY.slice(0, 4)) - (Number(DEMO_TODAY.slice(5, 7)) < 4 ? 1 : 0);
    await pageHeading(page, "Tax planner");
    await page.getByText(`Worked out per person · ${asha.name}`).waitFor();
    const other = page.getByLabel("Other (tuition fees, ULIP, …)");
    await other.fill("1.5L");
    await other.press("Enter");
    await expect.poll(entries).toBe(JSON.stringify({ [`${asha.id}:${fy}`]: { "c80:other": 150_000 } }));
    await page.getByText("Saved").first().waitFor();
    await screenshots(page, "reports", "tax");

    await other.fill("about ten");
    await other.press("Enter");
    await page.waitForTimeout(300);
    expect(await entries()).toBe(JSON.stringify({ [`${asha.id}:${fy}`]: { "c80:other": 150_000 } }));

    await page.getByLabel("Other (tuition fees, ULIP, …)").fill("");
    await page.getByLabel("Other (tuition fees, ULIP, …)").press("Enter");
    await expect.poll(entries).toBe("{}");

    const text = await printedText(page, "reports-tax.pdf");
    expect(text).toContain("Tax planner");
    expect(text).toContain("Interest income");
    await screenshots(page, "reports", "tax-small", { size: SMALL_WINDOW });
    expectNoProblems();
  });

  it("says when the section 87A rebate takes the tax on a gain: on the holding's panel, and on the tax page once sold", async () => {
    const { kamala } = app().family!.members;
    const bond = app().family!.instruments.bond;
    const fy = Number(DEMO_TODAY.slice(0, 4)) - (Number(DEMO_TODAY.slice(5, 7)) < 4 ? 1 : 0);
    // Kamala's pension is within the rebate's limit, and her bond fund's units, bought from 2023, are taxed at her slab.
    const soldToday = await throughHost(app(), async () => {
      const gains = await loadCapitalGains();
      const slab = gains.slabs.get(kamala.id)!.taxedOn;
      const position = gains.positions.find((candidate) => candidate.key === `${bond.id}:${kamala.id}`)!;
      return taxIfSoldToday(memberGainsForFy(gains.positions, kamala.id, fy, slab).rows, position.open ?? [], gains.asOf, slab);
    });
    expect(soldToday.tax).toBe(0);
    const panelNote = reliefNote(soldToday.relief)!;
    expect(panelNote).toMatch(/^₹[\d,]+ at slab, taken by the section 87A rebate$/);
    const holding = await app().open(`/investments/${bond.id}-${kamala.id}`);
    const figure = holding.page.getByText("Tax if sold today", { exact: true }).locator("..");
    await figure.getByText(panelNote, { exact: true }).waitFor();
    expect(await figure.getByText("₹0", { exact: true }).count()).toBe(1);
    holding.expectNoProblems();

    const units = 2_000;
    await throughHost(app(), () => addTransaction({ instrument_id: bond.id, member_id: kamala.id, date: "2026-11-10", type: "sell", units: -units, amount: -units * 33 }));
    const year = await throughHost(app(), async () => {
      const gains = await loadCapitalGains();
      return memberGainsForFy(gains.positions, kamala.id, fy, gains.slabs.get(kamala.id)!.taxedOn).year;
    });
    expect(year.heads.slab.taxable).toBeGreaterThan(0);
    expect(year.total).toBe(0);
    const note = reliefNote(year.relief)!;
    expect(note).toMatch(/^₹[\d,]+ at slab, taken by the section 87A rebate$/);
    const { page, expectNoProblems } = await app().open("/tax");
    await page.getByLabel("Member").selectOption(String(kamala.id));
    await page.getByRole("button", { name: "Capital gains" }).click();
    const estimate = page.getByText("Estimated tax", { exact: true }).first().locator("..");
    await estimate.getByText(`incl. 4% cess, not surcharge. ${note}`).waitFor();
    await page.getByText(`tax ${formatMoney(0)} (${note})`).waitFor();
    await screenshots(page, "reports", "tax-gains-rebate");
    expectNoProblems();
  });

  it("lists the lots with a gain that turn long-term in the next 60 days", async () => {
    const { page, expectNoProblems } = await app().open("/tax");
    const asha = app().family!.members.asha;
    const gains = await throughHost(app(), loadCapitalGains);
    const soon = turningLongTerm(gains.positions, asha.id, DEMO_TODAY);
    expect(soon.length).toBeGreaterThan(0);
    await page.getByText(`Worked out per person · ${asha.name}`).waitFor();
    await page.getByRole("button", { name: "Capital gains" }).click();
    await page.getByText("Estimated tax").first().waitFor();
    const list = page.locator("section").filter({ has: page.getByRole("heading", { name: "Turning long-term in the next 60 days" }) });
    await list.getByText("Waiting until then moves the gain to the lower long-term rate").waitFor();
    const rows = list.locator("tbody tr");
    await expect.poll(() => rows.count()).toBe(soon.length);
    const first = await rows.first().innerText();
    expect(first).toContain(formatDate(soon[0].buyDate));
    expect(first).toContain(formatDate(soon[0].longOn));
    expect(first).toContain(formatMoney(soon[0].gain));
    await list.evaluate((section) => section.scrollIntoView({ block: "center" }));
    await screenshots(page, "reports", "tax-gains");
    await screenshots(page, "reports", "tax-gains-small", { size: SMALL_WINDOW });
    expectNoProblems();
  });
});
