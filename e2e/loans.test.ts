// The loan page on the demo family's home loan: its figures and schedule
// against the engine, a prepayment refused above what was owed and then
// recorded, a rate change previewed and saved, the linked flat and the
// year's tax; Asha's education loan in its study period, a payout refused
// above the sanction and then recorded; her phone on a "no-cost" EMI; a gold
// loan; a 60-month car loan by quarters, closed from its page; an 18-month
// loan by months; a loan without enough terms.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { owedOn } from "../web/assetPages/loans/loanChanges";
import { educationLoanStatus, fyOf, loanSummary, loanTaxForFy, parseJsonObject } from "../web/finance";
import { formatMoney, formatMonth, fyLabel } from "../web/format";
import { DEMO_TODAY, sql, useApp } from "./support/app";
import { screenshots, SMALL_WINDOW } from "./support/screenshots";
import { pageHeading } from "./support/pageHeading";

const app = useApp({ path: "/loans" });
const homeLoan = "SBI home loan";
const mbaLoan = "IIM Bangalore MBA loan";
const phoneEmi = "iPhone on card EMI";

const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first().waitFor();
const loanRow = async (name: string) => (await sql<{ id: number; data: string }>(app(), "SELECT id, data FROM assets WHERE name = ?", [name]))[0];
const loanData = async (name: string) => parseJsonObject((await loanRow(name)).data);
const panel = (page: Page, title: string) => page.locator("section", { has: page.getByRole("heading", { name: title, exact: true }) });

async function addLoan(name: string, data: Record<string, unknown>): Promise<number> {
  const [member] = await sql<{ id: number }>(app(), "SELECT id FROM members ORDER BY id LIMIT 1");
  await app().host.invoke("db_execute", {
    sql: "INSERT INTO assets(member_id, type, name, institution, currency, data, is_closed) VALUES (?, 'loan', ?, 'HDFC Bank', 'INR', ?, 0)",
    params: [member.id, name, JSON.stringify(data)],
  });
  return (await loanRow(name)).id;
}

async function openLoan(name: string) {
  const watched = await app().open(`/loans/${(await loanRow(name)).id}`);
  await pageHeading(watched.page, name);
  return watched;
}

describe("loan page", () => {
  it("opens the home loan from /loans with the engine's figures, yearly bars and this year's schedule", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByRole("row", { name: new RegExp(homeLoan) }).first().click();
    await page.waitForURL(/\/loans\/\d+$/);
    await pageHeading(page, homeLoan);
    const summary = loanSummary(await loanData(homeLoan), DEMO_TODAY)!;
    await page.getByText("Home loan · Floating, repo-linked · ", { exact: false }).first().waitFor();
    await page.getByText("Loan account HL00039812275").waitFor();
    for (const text of [formatMoney(summary.outstanding), formatMoney(summary.emi), formatMoney(summary.interestPaid)]) {
      await page.getByText(text, { exact: true }).first().waitFor();
    }
    for (const label of ["Outstanding", "EMI", "Interest paid", "Ends"]) await page.getByText(label, { exact: true }).first().waitFor();
    await page.getByRole("heading", { name: "Each year: interest and principal" }).waitFor();
    await page.getByText(`${summary.emisPaid} of ${summary.emisTotal} EMIs paid`).waitFor();
    for (const title of ["Balance over time", "EMI schedule", "Rate history", "Prepayments", "Documents"]) {
      await page.getByRole("heading", { name: title, exact: true }).waitFor();
    }
    await page.getByText("Home loan sanction letter").waitFor();
    await page.waitForLoadState("networkidle");
    await screenshots(page, "loans", "page");
    expect(await page.getByText("prepayment", { exact: true }).count()).toBe(0);
    await page.getByRole("button", { name: /^Expand all \d+ years$/ }).click();
    await page.getByText("prepayment", { exact: true }).first().waitFor();
    await page.getByText("8.65% → 7.9%", { exact: true }).first().waitFor();
    await page.getByRole("button", { name: "Show this year only" }).click();
    expectNoProblems();
  });

  it("refuses a prepayment above what was owed, then records one that shortens the schedule", async () => {
    const { page, expectNoProblems } = await openLoan(homeLoan);
    const before = loanSummary(await loanData(homeLoan), DEMO_TODAY)!;
    await page.locator("header").getByRole("button", { name: "Record prepayment" }).click();
    const dialog = page.getByRole("dialog", { name: "Record a prepayment" });
    await dialog.getByLabel("Amount (₹)").fill("5,00,00,000");
    await dialog.getByRole("button", { name: "Record prepayment" }).click();
    await dialog.getByText(`Only ${formatMoney(owedOn(await loanData(homeLoan), DEMO_TODAY))} was owed on that date`).waitFor();

    await dialog.getByLabel("Amount (₹)").fill("3,00,000");
    await dialog.getByText("Saves ", { exact: false }).waitFor();
    await dialog.getByText("sooner, on", { exact: false }).waitFor();
    await dialog.getByRole("button", { name: "Record prepayment" }).click();
    await toast(page, "Prepayment recorded");
    const data = await loanData(homeLoan);
    expect(data.prepayments).toEqual([
      { date: "2023-03-20", amount: 5_00_000, effect: "tenure" },
      { date: DEMO_TODAY, amount: 3_00_000, effect: "tenure" },
    ]);
    const after = loanSummary(data, DEMO_TODAY)!;
    expect(after.emisTotal).toBeLessThan(before.emisTotal);
    await page.getByText(`${after.emisPaid} of ${after.emisTotal} EMIs paid`).waitFor();
    await page.getByText(formatMoney(after.outstanding), { exact: true }).first().waitFor();
    expectNoProblems();
  });

  it("previews a rate change and saves it", async () => {
    const { page, expectNoProblems } = await openLoan(homeLoan);
    await page.getByRole("button", { name: "Rate changed" }).first().click();
    const dialog = page.getByRole("dialog", { name: "The rate changed" });
    await dialog.getByRole("button", { name: "Record rate change" }).click();
    await dialog.getByText("Enter the new rate, like 8.25").waitFor();
    await dialog.getByLabel("New rate (% a year)").fill("7.4");
    await dialog.getByText("7.9% before this: −0.50 points").waitFor();
    await dialog.getByText("Interest over the whole loan falls by", { exact: false }).waitFor();
    await dialog.getByRole("button", { name: "Record rate change" }).click();
    await toast(page, "Rate change recorded");
    const changes = (await loanData(homeLoan)).rate_changes as { from: string; rate: number }[];
    expect(changes.at(-1)).toEqual({ from: DEMO_TODAY, rate: 7.4, effect: "tenure" });
    await page.getByRole("button", { name: /Edit the rate change of/ }).first().waitFor();
    expectNoProblems();
  });

  it("adds a financed loan insurance to the loan's cost", async () => {
    const { page, expectNoProblems } = await openLoan(homeLoan);
    const cost = panel(page, "Cost of this loan");
    await cost.getByText("Processing / login fee", { exact: true }).waitFor();
    await cost.getByRole("button", { name: "Add charge" }).click();
    const dialog = page.getByRole("dialog", { name: "Add a fee or charge" });
    await dialog.getByLabel("What").selectOption("insurance");
    await dialog.getByLabel("Added to the loan amount, not paid from my pocket").check();
    await dialog.getByRole("button", { name: "Add charge" }).click();
    await dialog.getByText("Enter the amount", { exact: true }).waitFor();
    await dialog.getByLabel("Amount (₹)").fill("42,000");
    await dialog.getByRole("button", { name: "Add charge" }).click();
    await toast(page, "Charge added");
    const charges = (await loanData(homeLoan)).charges as Record<string, unknown>[];
    expect(charges.filter((charge) => charge.kind === "insurance")).toEqual([{ date: DEMO_TODAY, kind: "insurance", amount: 42_000, financed: true }]);
    await cost.getByText("Loan insurance", { exact: true }).waitFor();
    expectNoProblems();
  });

  it("tries a lump sum and another rate in What if without saving either", async () => {
    const { page, expectNoProblems } = await openLoan(homeLoan);
    const before = (await loanRow(homeLoan)).data;
    const whatIf = panel(page, "What if");
    await whatIf.getByText("Enter an amount to see the interest it saves and the new end date.").waitFor();
    await whatIf.getByLabel("Lump sum now (₹)").fill("5,00,000");
    await whatIf.getByText("Interest still to come falls by ", { exact: false }).waitFor();
    await whatIf.getByText(/^The loan ends .+ sooner, in /).waitFor();
    await whatIf.getByRole("button", { name: "Another rate" }).click();
    await whatIf.getByLabel("Rate to compare (% a year)").fill("7");
    await whatIf.getByText("At 7%, interest still to come would be lower by ", { exact: false }).waitFor();
    await whatIf.getByLabel("Cost of switching (₹) (optional)").fill("25,000");
    await whatIf.getByText(/^The ₹25,000 cost is covered by the interest saved in \d+ months?; after it/).waitFor();
    expect((await loanRow(homeLoan)).data).toBe(before);
    expectNoProblems();
  });

  it("shows the flat the home loan paid for and the year's tax, this year and the one before", async () => {
    const { page, expectNoProblems } = await openLoan(homeLoan);
    const data = await loanData(homeLoan);
    const property = panel(page, "Property");
    await property.getByRole("link", { name: "Whitefield flat" }).waitFor();
    for (const label of ["Loan against its value", "Your equity in it"]) await property.getByText(label, { exact: true }).waitFor();
    await property.getByText(`${formatMoney(loanSummary(data, DEMO_TODAY)!.outstanding)} owed`).waitFor();
    expect(await property.getByRole("link", { name: "Open" }).getAttribute("href")).toMatch(/^\/property\/\d+$/);

    const tax = panel(page, "Tax this year");
    const fy = fyOf(DEMO_TODAY);
    const select = tax.getByLabel("Financial year");
    expect(await select.locator("option").allTextContents()).toEqual([fyLabel(fy), fyLabel(fy - 1), fyLabel(fy - 2)]);
    const thisYear = loanTaxForFy(data, fy);
    await tax.getByText("Section 24(b)", { exact: true }).waitFor();
    await tax.getByText("Section 80C, prepayments included", { exact: true }).waitFor();
    await tax.getByText(formatMoney(thisYear.interest), { exact: true }).waitFor();
    await tax.getByText("The year isn't over: these are the payments up to its end, as scheduled.", { exact: false }).waitFor();
    await tax.getByRole("link", { name: "See the property's tax working" }).waitFor();

    await select.selectOption(String(fy - 1));
    await tax.getByText(formatMoney(loanTaxForFy(data, fy - 1).interest), { exact: true }).waitFor();
    expect(await tax.getByText("The year isn't over", { exact: false }).count()).toBe(0);
    await tax.scrollIntoViewIfNeeded();
    await screenshots(page, "loans", "home-tax");
    expectNoProblems();
  });

  it("shows the education loan in its study period and refuses a payout above the sanction", async () => {
    const { page, expectNoProblems } = await openLoan(mbaLoan);
    const status = educationLoanStatus(await loanData(mbaLoan), DEMO_TODAY)!;
    expect(status.studying).toBe(true);
    for (const label of ["Owed today", "Paid out", "Interest built up", "EMIs start"]) await page.getByText(label, { exact: true }).first().waitFor();
    await page.getByText(`of ${formatMoney(status.sanctioned)} sanctioned`).first().waitFor();
    await page.getByText(formatMonth(status.emiStart), { exact: true }).first().waitFor();
    expect(await page.getByRole("heading", { name: "What if" }).count()).toBe(0);
    await panel(page, "Tax this year").getByText("80E years", { exact: true }).waitFor();

    const payouts = panel(page, "Study period & payouts");
    await payouts.getByText("Asha Rao · Executive MBA · IIM Bangalore").waitFor();
    await payouts.getByText(/^Studying: EMIs start 5 Jan 2028, in \d+ months?, at about ₹[\d,]+ a month$/).waitFor();
    await payouts.getByText("Due", { exact: true }).waitFor();
    await payouts.getByText("Still to be paid out", { exact: true }).waitFor();
    await screenshots(page, "loans", "education");
    await screenshots(page, "loans", "education-small", { size: SMALL_WINDOW });
    await payouts.scrollIntoViewIfNeeded();
    await screenshots(page, "loans", "education-payouts");

    await payouts.getByRole("button", { name: "Record payout" }).click();
    const dialog = page.getByRole("dialog", { name: "Record a payout" });
    await dialog.getByText("₹2,00,000 of the sanction left").waitFor();
    await dialog.getByLabel("Amount (₹)").fill("2,00,001");
    await dialog.getByRole("button", { name: "Record payout" }).click();
    await dialog.getByText("That's more than the ₹20,00,000 sanctioned (₹18,00,000 already recorded)").waitFor();
    await dialog.getByLabel("Amount (₹)").fill("2,00,000");
    await dialog.getByRole("button", { name: "Record payout" }).click();
    await toast(page, "Payout recorded");
    const data = await loanData(mbaLoan);
    expect(data.disbursals).toEqual([
      { date: "2025-07-15", amount: 8_00_000 },
      { date: "2026-07-10", amount: 7_00_000 },
      { date: DEMO_TODAY, amount: 2_00_000 },
      { date: "2027-01-10", amount: 3_00_000 },
    ]);
    expect(data.disbursed_on).toBe("2025-07-15");
    // The payout due in January is still to come.
    await payouts.getByText("Paid out so far").locator("../..").getByText("₹17,00,000", { exact: true }).waitFor();
    expectNoProblems();
  });

  it("shows what the phone on a no-cost EMI really cost", async () => {
    const { page, expectNoProblems } = await openLoan(phoneEmi);
    const summary = loanSummary(await loanData(phoneEmi), DEMO_TODAY)!;
    const cost = panel(page, "What it really cost");
    await cost.getByText("iPhone 16 Pro", { exact: true }).waitFor();
    await cost.getByText("−₹10,700", { exact: true }).waitFor();
    await cost.getByText(formatMoney(summary.totalCost - 10_700), { exact: true }).waitFor();
    await cost.getByText("The discount covers the interest, so what it costs is the GST and the fee.").waitFor();
    await page.getByText("Real cost", { exact: true }).waitFor();
    await page.getByRole("heading", { name: "Each month: interest and principal" }).waitFor();
    expect(await page.getByRole("heading", { name: "Tax this year" }).count()).toBe(0);
    await screenshots(page, "loans", "consumer");
    expectNoProblems();
  });

  it("shows a gold loan's pledged gold against what is owed", async () => {
    await addLoan("Muthoot gold loan", { kind: "Gold loan", principal: 3_00_000, rate: 9.5, repayment: "interest_only", disbursed_on: "2026-08-10", months: 12, grams: 62.5, karat: 22 });
    const { page, expectNoProblems } = await openLoan("Muthoot gold loan");
    const gold = panel(page, "Gold pledged");
    await gold.getByText("62.5 g", { exact: true }).waitFor();
    await gold.getByText("Loan against the gold's value", { exact: true }).waitFor();
    await gold.getByText("Interest monthly, principal at the end", { exact: true }).waitFor();
    for (const label of ["Owed today", "Gold value", "Loan against gold", "Due"]) await page.getByText(label, { exact: true }).first().waitFor();
    await screenshots(page, "loans", "gold");
    expectNoProblems();
  });

  it("shows a 60-month car loan by quarters and, once repaid, without its change buttons", async () => {
    await addLoan("Creta car loan", {
      kind: "Car loan",
      principal: 9_00_000,
      rate: 9.1,
      rate_type: "fixed",
      start: "2024-05-07",
      months: 60,
      vehicle: "Hyundai Creta SX",
      on_road_price: 14_50_000,
    });
    const { page, expectNoProblems } = await openLoan("Creta car loan");
    await page.getByRole("heading", { name: "Each quarter: interest and principal" }).waitFor();
    await page.getByText("To close today", { exact: true }).first().waitFor();
    await page.getByRole("heading", { name: "Close it today", exact: true }).waitFor();
    await page.getByRole("heading", { name: "Vehicle", exact: true }).waitFor();
    await page.getByText("Worth more than you owe by", { exact: true }).waitFor();
    await page.getByText("Vehicle value", { exact: true }).waitFor();
    await page.getByText("Tenure").locator("..").getByText("60 months (5 yr)").waitFor();
    await screenshots(page, "loans", "vehicle");

    await page.locator("header").getByRole("button", { name: "Mark repaid" }).click();
    const dialog = page.getByRole("dialog", { name: "Mark repaid: Creta car loan" });
    await dialog.getByRole("button", { name: "Mark repaid" }).click();
    await toast(page, "Creta car loan: repaid");
    await page.getByText("Planned end", { exact: true }).waitFor();
    expect(await page.getByRole("heading", { name: "Close it today" }).count()).toBe(0);
    expect(await page.getByRole("heading", { name: "What if" }).count()).toBe(0);
    await page.locator("header").getByRole("button", { name: "Reopen" }).waitFor();
    for (const name of ["Record prepayment", "Rate changed", "Edit", "Mark repaid"]) {
      expect(await page.getByRole("button", { name, exact: true }).count()).toBe(0);
    }
    expect((await sql<{ is_closed: number }>(app(), "SELECT is_closed FROM assets WHERE name = ?", ["Creta car loan"]))[0].is_closed).toBe(1);
    await screenshots(page, "loans", "closed");
    expectNoProblems();
  });

  it("shows an 18-month loan by months", async () => {
    await addLoan("Wedding loan", { kind: "Personal loan", principal: 3_00_000, rate: 12.5, start: "2026-03-05", months: 18 });
    const { page, expectNoProblems } = await openLoan("Wedding loan");
    await page.getByRole("heading", { name: "Each month: interest and principal" }).waitFor();
    await page.getByText("Cost of borrowing", { exact: true }).waitFor();
    expectNoProblems();
  });

  it("shows only the details of a loan without a first EMI date", async () => {
    await addLoan("Family loan", { kind: "Personal loan", principal: 2_00_000, rate: 11, months: 24 });
    const { page, expectNoProblems } = await openLoan("Family loan");
    await page.getByRole("heading", { name: "Details", exact: true }).waitFor();
    await page.getByText("Add the loan amount, the first EMI date and the tenure to see its schedule and cost").waitFor();
    await page.getByText("₹2,00,000").first().waitFor();
    expect(await page.getByRole("heading", { name: "EMI schedule" }).count()).toBe(0);
    expectNoProblems();
  });
});
