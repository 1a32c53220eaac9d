import { describe, expect, test } from "vitest";
import { incomeFromRow, type PropertyCapitalGain, type PropertyEntry, type PropertyInput } from "../../finance";
import { costTotals, propertyCostItems } from "./costItems";
import { dateRefusal } from "../../ui/dateInputCommit";
import { costEntryCount, costEntryToSave, costSavedToast, newCostForm } from "./costEntryForm";
import { propertyTaxBasisText } from "./propertyTaxBasis";
import { afterFirstDue, afterMoveIn, costAmount, escalationMonthsRefusal, newRent, raiseBounds, purchasedOn, rentAmount, saleDateBounds, salePrice, sellingCosts, upToToday, valuationDateBounds } from "./propertyRules";
import { agreementEndsIn, agreementNextRaise, emiCoverShare, monthsText, raiseDefaults } from "./rentTerms";
import { rentRowName, tenancyFormOf, tenancyRaises, tenancyToSave } from "./tenancyForm";
import { valuationIsStale, valuationRows } from "./valuationRows";

const entry = (id: number, kind: string, date: string, amount: number, extra: Partial<PropertyEntry> = {}): PropertyEntry => ({
  id,
  asset_id: 1,
  date,
  kind,
  amount,
  data: { changes: [], overrides: {} },
  ...extra,
});

const loan = {
  principal: 10_00_000,
  rate: 9,
  months: 120,
  disbursed_on: "2025-12-10",
  start: "2026-01-05",
};

const input = (over: Partial<PropertyInput> = {}): PropertyInput => ({
  share: 1,
  entries: [],
  values: [],
  loans: [],
  rents: [],
  kind: "Apartment",
  use: "let_out",
  completedOn: null,
  fmv2001: null,
  ...over,
});

describe("cost items", () => {
  const entries = [
    entry(1, "purchase", "2026-01-05", 40_00_000),
    entry(2, "maintenance", "2026-01-05", 3_000, { frequency: "monthly", data: { changes: [], overrides: { "2026-03": 0 } } }),
    entry(3, "sale", "2026-06-01", 50_00_000),
  ];
  const items = propertyCostItems(input({ entries, loans: [loan], share: 0.5 }), "2026-04-10");

  test("a skipped month is a zero row, the sale is not a cost, interest comes last on its date", () => {
    expect(items.filter((item) => item.skipped).map((item) => [item.date, item.amount])).toEqual([["2026-03-05", 0]]);
    expect(items.some((item) => item.kind === "sale")).toBe(false);
    const dates = items.map((item) => item.date);
    expect([...dates].sort().reverse()).toEqual(dates);
    const interest = items.filter((item) => item.interest);
    expect(interest.map((item) => [item.fy, item.date])).toEqual([
      [2026, "2026-04-05"],
      [2025, "2026-03-05"],
    ]);
    const onThatDay = items.filter((item) => item.date === "2026-03-05");
    expect(onThatDay[onThatDay.length - 1].interest).toBe(true);
  });

  test("totals take the share of each cost but the loan interest in full", () => {
    const interest = items.filter((item) => item.interest).reduce((sum, item) => sum + item.amount, 0);
    expect(interest).toBeGreaterThan(0);
    const totals = costTotals(items, 0.5);
    expect(totals.capital).toBe(20_00_000);
    expect(totals.maintenance).toBe((3 * 3_000) / 2);
    expect(totals.interest).toBeCloseTo(interest, 6);
  });
});

describe("cost dialog", () => {
  test.each([
    ["under_construction", "construction", ""],
    ["let_out", "maintenance", "monthly"],
    ["self_occupied", "maintenance", "monthly"],
    ["", "maintenance", "monthly"],
    ["vacant", "maintenance", ""],
  ])("a new cost for use %j starts as %s %j", (use, kind, frequency) => {
    expect(newCostForm(use, "2026-12-15")).toMatchObject({ kind, frequency, date: "2026-12-15" });
  });

  test.each([
    [costAmount, "0", "Enter the amount"],
    [costAmount, "-5", "Enter the amount"],
    [costAmount, "abc", "Enter an amount, like 25,000 or 1.5L"],
    [costAmount, "2,00,00,00,00,000", "Enter at most ₹10,000 crore"],
    [costAmount, "10,000 crore", null],
    [costAmount, "2,500", null],
    [salePrice, "0", "Enter the sale price"],
    [sellingCosts, "abc", "Enter an amount, like 25,000 or 1.5L"],
    [sellingCosts, "-1", "Enter ₹0 or more"],
    [sellingCosts, "0", null],
  ])("%#: typed %j", (rule, text, error) => expect(rule.check(text)).toBe(error));

  test.each([
    [afterFirstDue("2025-01-05"), "2025-01-04", "Pick a date after 5 Jan 2025"],
    [afterFirstDue("2025-01-05"), "2025-01-05", null],
    [upToToday("2026-12-15"), "2030-01-01", "Pick a date up to today"],
    [upToToday("2026-12-15"), "2026-12-15", null],
    // A flat bought in 2012 is neither sold nor valued before it was bought; without a purchase nothing bounds the past.
    [saleDateBounds("2026-12-15", "2012-06-01"), "2005-01-01", "A sale can't be before the purchase on 1 Jun 2012"],
    [saleDateBounds("2026-12-15", "2012-06-01"), "2012-06-01", null],
    [saleDateBounds("2026-12-15", "2012-06-01"), "2030-01-01", "Pick a date up to today"],
    [saleDateBounds("2026-12-15", null), "1990-01-01", null],
    [valuationDateBounds("2026-12-15", "2012-06-01"), "2012-05-31", "A valuation can't be before the purchase on 1 Jun 2012"],
    [valuationDateBounds("2026-12-15", "2012-06-01"), "2020-01-01", null],
  ])("%#: a date %s", (bounds, iso, error) => expect(dateRefusal(iso, "dd/mm/yyyy", bounds)).toBe(error));

  test.each([
    ["the earliest purchase entry", [entry(1, "stamp_registration", "2011-01-01", 5), entry(2, "purchase", "2013-01-01", 9), entry(3, "purchase", "2012-06-01", 9)], "2012-06-01"],
    ["none without a purchase entry", [entry(1, "construction", "2011-01-01", 5)], null],
  ])("bought on: %s", (_case, entries, expected) => expect(purchasedOn(entries)).toBe(expected));

  test("a monthly cost set up a year back fills in every month and says so", () => {
    const form = { ...newCostForm("let_out", "2025-12-15"), amount: "3,000" };
    const saved = costEntryToSave(form, 7, null);
    expect(saved).toMatchObject({ asset_id: 7, kind: "maintenance", frequency: "monthly", amount: 3000, note: null, end_date: null });
    expect(costEntryCount(saved, "2026-12-15")).toBe(13);
    expect(costSavedToast(form, "2026-12-15")).toBe("Set up: past months filled in");
    expect(costSavedToast({ ...form, date: "2026-12-15" }, "2026-12-15")).toBe("Cost added");
    expect(costSavedToast({ ...form, id: 3 }, "2026-12-15")).toBe("Cost updated");
  });

  test("a one-off capital cost has no frequency or data; a recurring one keeps its corrections and sorts its changes", () => {
    const oneOff = costEntryToSave({ ...newCostForm("let_out", "2026-01-01"), kind: "purchase", amount: "10", endDate: "2027-01-01" }, 1, null);
    expect(oneOff).toMatchObject({ frequency: null, end_date: null, data: undefined });
    const stored = entry(4, "maintenance", "2025-01-01", 3000, { frequency: "monthly", data: { changes: [], overrides: { "2025-05": 0 } } });
    const form = {
      ...newCostForm("let_out", "2025-01-01"),
      id: 4,
      amount: "3000",
      note: "  Society  ",
      changes: [
        { from: "2026-04-01", amount: "3,500" },
        { from: "2025-04-01", amount: "3,200" },
        { from: "", amount: "9" },
      ],
    };
    expect(costEntryToSave(form, 1, stored)).toMatchObject({
      note: "Society",
      data: { overrides: { "2025-05": 0 }, changes: [{ from: "2025-04-01", amount: 3200 }, { from: "2026-04-01", amount: 3500 }] },
    });
  });
});

describe("valuations", () => {
  const entries = [entry(1, "purchase", "2020-01-01", 50_00_000), entry(2, "improvement", "2023-01-01", 10_00_000)];
  test("each value is set against the cost up to its date, newest first", () => {
    const rows = valuationRows(input({ entries, values: [
      { asset_id: 1, date: "2022-01-01", value: 55_00_000, source: "Broker quote" },
      { asset_id: 1, date: "2024-01-01", value: 72_00_000 },
    ] }));
    expect(rows.map((row) => [row.date, row.source, Math.round((row.change ?? 0) * 100)])).toEqual([
      ["2024-01-01", "Own estimate", 20],
      ["2022-01-01", "Broker quote", 10],
    ]);
  });

  test.each([
    ["2026-06-19", false],
    ["2026-06-17", true],
  ])("a newest valuation of %s is stale on 2026-12-15: %s", (date, stale) => {
    expect(valuationIsStale(input({ values: [{ asset_id: 1, date, value: 1 }] }), 1, "2026-12-15")).toBe(stale);
  });
});

const rentRow = {
  id: 9,
  member_id: 2,
  kind: "rent",
  name: "Rent · Kothrud flat · A",
  amount: 20_000,
  frequency: "monthly",
  start: "2025-01-01",
  end_date: null,
  data: JSON.stringify({ tenant: "A", escalation_pct: 5, escalation_months: 11, note: "kept" }),
  created_at: "",
};
const property = { id: 5, name: "Kothrud flat", memberId: 1 };

describe("tenancies", () => {
  test.each([
    [null, "Kothrud flat", "Rohan", "Rent · Kothrud flat · Rohan"],
    [null, "Kothrud flat", "  ", "Rent · Kothrud flat"],
    ["Rent · Kothrud flat · Old", "Kothrud flat", "New", "Rent · Kothrud flat · New"],
    ["Flat rent", "Kothrud flat", "New", "Flat rent"],
  ])("name %j for %s with tenant %j is %j", (current, name, tenant, expected) => {
    expect(rentRowName(current, name, tenant)).toBe(expected);
  });

  test("a new tenancy defaults to 5 % every 11 months and saves the agreement's raises up to today", () => {
    const form = { ...tenancyFormOf(null, "2026-12-15"), start: "2025-01-01", amount: "20,000" };
    expect([form.pct, form.months, form.frequency]).toEqual(["5", "11", "monthly"]);
    expect(tenancyRaises(form, "2026-12-15")).toEqual([
      { from: "2025-12-01", amount: 21_000 },
      { from: "2026-11-01", amount: 22_100 },
    ]);
    expect(tenancyRaises({ ...form, end: "2026-06-30" }, "2026-12-15")).toEqual([{ from: "2025-12-01", amount: 21_000 }]);
    expect(tenancyRaises({ ...form, raises: [{ from: "2026-01-01", amount: "22000" }] }, "2026-12-15")).toEqual([
      { from: "2026-01-01", amount: 22_000 },
    ]);
  });

  test("saving keeps the row's other keys, leaves out empty ones and keeps a typed name", () => {
    const form = { ...tenancyFormOf(rentRow, "2026-12-15"), deposit: "", pct: "", months: "", tenant: "B" };
    const saved = tenancyToSave(form, { ...rentRow, name: "Flat rent" }, property, "2026-12-15");
    expect(saved).toMatchObject({ id: 9, member_id: 2, name: "Flat rent", kind: "rent", amount: 20_000 });
    expect(saved.data).toEqual({ tenant: "B", note: "kept", property_id: 5, lease_start: "2025-01-01" });
    expect(tenancyToSave(form, rentRow, property, "2026-12-15").name).toBe("Rent · Kothrud flat · B");
  });

  test.each([
    ["0", "Enter the rent"],
    ["-20000", "Enter the rent"],
    ["abc", "Enter an amount, like 25,000 or 1.5L"],
    ["25,000", null],
  ])("a rent typed %j", (text, error) => expect(rentAmount.check(text)).toBe(error));

  test.each([
    ["2025-01-01", "They can't move out before moving in"],
    ["2025-01-02", null],
  ])("a move-out on %s after moving in on 2 Jan 2025", (iso, error) => expect(dateRefusal(iso, "dd/mm/yyyy", afterMoveIn("2025-01-02"))).toBe(error));

  test.each([
    ["11", null],
    ["0", null],
    ["", null],
    ["11.5", "Enter the months as a whole number, like 11"],
    ["abc", "Enter the months as a whole number, like 11"],
    ["121", "Enter the months as a whole number, like 11"],
  ])("raises every %j months", (text, error) => expect(escalationMonthsRefusal(text)).toBe(error));
});

describe("raises and reminders", () => {
  const rent = incomeFromRow({ ...rentRow, data: JSON.stringify({ escalation_pct: 5, escalation_months: 11, raises: [{ from: "2025-12-01", amount: 21_030 }] }) });

  test("the agreement's next raise is 5 % on the last step, rounded to ₹100", () => {
    expect(agreementNextRaise(rent)).toEqual({ from: "2026-11-01", amount: 22_100 });
    expect(raiseDefaults(rent, "2026-09-15")).toEqual({ from: "2026-11-01", amount: "22100" });
    expect(raiseDefaults(rent, "2026-08-01")).toEqual({ from: "2026-08-01", amount: "22100" });
  });

  test.each([
    ["2025-01-01", "The raise starts after they moved in"],
    ["2025-01-02", null],
  ])("a raise from %j: %j", (from, error) => {
    expect(dateRefusal(from, "dd/mm/yyyy", raiseBounds(rent.start))).toBe(error);
  });

  test.each([
    ["0", "Enter the new rent"],
    ["abc", "Enter an amount, like 25,000 or 1.5L"],
    ["22000", null],
  ])("a new rent typed %j", (text, error) => expect(newRent.check(text)).toBe(error));

  test.each([
    ["2027-01-29", null, 45],
    ["2027-02-14", null, null],
    ["2026-12-01", null, -14],
    ["2027-01-29", "2027-01-31", null],
    ["", null, null],
  ])("an agreement ending %j (move-out %j) reminds: %j", (end, moveOut, days) => {
    expect(agreementEndsIn(end, moveOut, "2026-12-15")).toBe(days);
  });

  test.each([
    [30_000, 20_000, 1.5],
    [30_000, 1_000, 9.99],
    [30_000, 0, null],
  ])("rent %d over an EMI of %d covers %j", (rentNow, emi, share) => {
    expect(emiCoverShare(rentNow, emi)).toBe(share);
  });

  test.each([
    [0.4, "under a month"],
    [1.2, "1 month"],
    [6.6, "7 months"],
  ])("%d months reads %j", (months, text) => {
    expect(monthsText(months)).toBe(text);
  });
});

describe("which way a property's gain is taxed", () => {
  const gain = (buyDate: string, sellDate: string, chosen: PropertyCapitalGain["chosen"], long = true) => ({ buyDate, sellDate, chosen, long }) as PropertyCapitalGain;
  test.each([
    ["short-term: no sentence", gain("2024-01-01", "2025-06-01", "slab", false), true, ""],
    ["sold before the 2024 change", gain("2018-06-01", "2024-07-22", "indexed"), false, "Sold before 23 Jul 2024: 20% with indexation."],
    ["bought after it", gain("2024-07-23", "2026-08-01", "flat"), true, "Bought on or after 23 Jul 2024: 12.5% without indexation."],
    ["a resident's choice", gain("2018-06-01", "2025-06-01", "indexed"), true, "Bought before 23 Jul 2024, so the lower of the two applies: with indexation."],
    [
      "a non-resident has none",
      gain("2018-06-01", "2025-06-01", "flat"),
      false,
      "Bought before 23 Jul 2024, but only a resident owner may choose indexation: 12.5% without indexation.",
    ],
  ])("%s", (_, figures, resident, text) => {
    expect(propertyTaxBasisText(figures, resident)).toBe(text);
  });
});
