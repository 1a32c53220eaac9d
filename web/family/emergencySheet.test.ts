import { describe, expect, test } from "vitest";
import { computePortfolio } from "../finance";
import { asset, document, instrument, member, portfolioData, price, txn } from "../finance/portfolio/testing/portfolioData";
import {
  accountGroups,
  accountMap,
  accountNumberOf,
  glanceOf,
  isMonospaceColumn,
  isNumericColumn,
  memberBalances,
  paperRows,
  printedTopics,
} from "./emergencySheet";

const today = "2025-06-15";
const asha = member(1, { name: "Asha Rao" });
const ravi = member(2, { name: "Ravi Rao" });

describe("accountNumberOf", () => {
  test.each([
    { data: { account_no: "1234", policy_no: "P9" }, number: "1234" },
    { data: { account_no: " ", policy_no: "P9" }, number: "P9" },
    { data: { uan: "100200300400" }, number: "UAN 100200300400" },
    { data: { pran: "110011001100" }, number: "PRAN 110011001100" },
    { data: { uan: "", pran: "7" }, number: "PRAN 7" },
    { data: {}, number: null },
  ])("$data → $number", ({ data, number }) => {
    expect(accountNumberOf({ data })).toBe(number);
  });
});

describe("printed topics", () => {
  test("blank topics are left out and named; the first written one is the letter", () => {
    const printed = printedTopics([
      { title: "If you're reading this", text: "  Dear all,\nstart here.  " },
      { title: "People to call", text: " " },
      { title: "Where things are", text: "Locker 42" },
      { title: "Access", text: "" },
    ]);
    expect(printed).toEqual({
      letter: { title: "If you're reading this", text: "Dear all,\nstart here." },
      others: [{ title: "Where things are", text: "Locker 42" }],
      leftOut: ["People to call", "Access"],
    });
  });

  test("a blank letter is no letter", () => {
    expect(printedTopics([{ title: "If you're reading this", text: "" }, { title: "Access", text: "Kit in drawer" }]).letter).toBeNull();
  });
});

describe("the sheet's accounts", () => {
  const data = portfolioData({
    members: [asha, ravi],
    instruments: [instrument(10, { name: "Flexi Cap Fund - Direct Plan - Growth" }), instrument(11, { kind: "stock", name: "Infosys", symbol: "INFY" })],
    txns: [txn(10, 1, "2024-01-01", 100, 100, { folio: "F/77" }), txn(11, 2, "2024-01-01", 10, 1000)],
    prices: [price(10, today, 150), price(11, today, 1600)],
    assets: [
      asset("savings", { balance: 200_000, account_no: "0042" }, { id: 1, member_id: 1, name: "Salary account", institution: "HDFC Bank" }),
      asset("savings", { balance: 90_000 }, { id: 2, member_id: 2, name: "Joint savings", nominee: "Asha" }),
      asset("real_estate", { current_value: 5_000_000 }, { id: 3, member_id: null, name: "Flat" }),
      asset("term", { sum_assured: 10_000_000, premium: 12_000, frequency: "yearly", policy_no: "T-1" }, { id: 4, member_id: 1, name: "Term plan" }),
      asset("health", { sum_insured: 500_000, premium: 20_000 }, { id: 5, member_id: 2, name: "Family floater" }),
      asset("loan", { principal: 1_200_000, rate: 12, months: 12, outstanding: 600_000 }, { id: 6, member_id: 2, name: "Car loan" }),
    ],
  });
  const portfolio = computePortfolio(data, null, today);
  const groups = accountGroups(portfolio, [asha, ravi]);
  const byTitle = Object.fromEntries(groups.map((group) => [group.title, group]));

  test("market holdings, largest first, named up to ' - ', with folio else ticker", () => {
    expect(byTitle["Mutual funds, shares and ETFs"].rows.map((row) => row.map((c) => c.text))).toEqual([
      ["Infosys", "Ravi Rao", "INFY", "₹16,000"],
      ["Flexi Cap Fund", "Asha Rao", "F/77", "₹15,000"],
    ]);
    expect(byTitle["Mutual funds, shares and ETFs"].total).toBe(31_000);
  });

  test("deposits by value, with account numbers and the missing nominee flagged", () => {
    const group = byTitle["Deposits, savings and retirement"];
    expect(group.rows.map((row) => [row[0].text, row[2].text, row[4]])).toEqual([
      ["Salary account", "0042", { text: "Not set", flag: true }],
      ["Joint savings", "—", { text: "Asha" }],
    ]);
    expect(group.total).toBe(290_000);
  });

  test("property held by the family, without a nominee flag", () => {
    expect(byTitle["Property and gold"].rows[0].map((c) => c.text)).toEqual(["Flat", "—", "Family", "—", "₹50,00,000"]);
  });

  test("insurance totals its cover; premium with its frequency", () => {
    const group = byTitle.Insurance;
    expect(group.totalLabel).toBe("Cover");
    expect(group.total).toBe(10_500_000);
    const termRow = group.rows.find((row) => row[0].text === "Term plan")!;
    expect(termRow.map((c) => c.text)).toEqual(["Term plan", "—", "T-1", "Asha Rao", "Not set", "₹1,00,00,000", "₹12,000 yearly"]);
    const health = group.rows.find((row) => row[0].text === "Family floater")!;
    expect(health[4]).toEqual({ text: "—" });
  });

  test("a loan's EMI is worked out from principal, rate and months when not typed", () => {
    const group = byTitle["Loans we owe"];
    expect(group.totalLabel).toBe("Outstanding");
    expect(group.rows[0][4].text).toBe("₹1,06,619");
    expect(group.total).toBe(600_000);
  });

  test("empty manual groups are left out", () => {
    const single = computePortfolio(portfolioData({ members: [asha], assets: [asset("savings", { balance: 1 }, { member_id: 1 })] }), null, today);
    expect(accountGroups(single, [asha]).map((group) => group.title)).toEqual(["Mutual funds, shares and ETFs", "Deposits, savings and retirement"]);
  });

  test("owns and owes per member; a family of one has one row", () => {
    expect(memberBalances(portfolio, [asha, ravi])).toEqual([
      { member: asha, owns: 215_000, owes: 0, net: 215_000 },
      { member: ravi, owns: 106_000, owes: 600_000, net: -494_000 },
    ]);
    const single = computePortfolio(portfolioData({ members: [asha], assets: [asset("savings", { balance: 1 }, { member_id: 1 })] }), null, today);
    expect(memberBalances(single, [asha])).toHaveLength(1);
  });

  test("at a glance counts open holdings and manual assets", () => {
    expect(glanceOf(portfolio)).toMatchObject({ accounts: 8, liabilities: 600_000, lifeCover: 10_000_000, healthCover: 500_000 });
  });

  test("the on-screen map: investments first, then the categories, insurance by cover", () => {
    const map = accountMap(portfolio, [asha, ravi]);
    expect(map.map((group) => group.title)).toEqual(["Investments", "Deposits & savings", "Property & gold", "Insurance", "Loans"]);
    expect(map[0].items.find((item) => item.name === "Flexi Cap Fund")?.detail).toBe("Asha Rao · Folio F/77");
    expect(map[1].items.map((item) => item.detail)).toEqual(["HDFC Bank · Asha Rao", "Ravi Rao · nominee Asha"]);
    expect(map[3].items.find((item) => item.name === "Term plan")?.amount).toBe(10_000_000);
  });

  test("columns: the last, Cover and EMI hold figures; 'no.' heads are monospace", () => {
    const insurance = byTitle.Insurance.columns;
    expect(insurance.map((_, i) => isNumericColumn(insurance, i))).toEqual([false, false, false, false, false, true, true]);
    expect(insurance.filter(isMonospaceColumn)).toEqual(["Policy no."]);
  });

  test("papers list title, kind, member and expiry", () => {
    const rows = paperRows([document("Passport", { category: "Identity", member_id: 2, expiry_date: "2030-01-31" }), document("Will", { category: "Wills & nominations" })], [asha, ravi]);
    expect(rows.map((row) => row.map((c) => c.text))).toEqual([
      ["Passport", "Identity", "Ravi Rao", "31 Jan 2030"],
      ["Will", "Wills & nominations", "Family", "—"],
    ]);
  });
});
