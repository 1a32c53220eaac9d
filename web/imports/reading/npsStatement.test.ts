import { describe, expect, test } from "vitest";
import { parseCsv } from "./csv";
import { cyrb53 } from "./cyrb53";
import { NO_SUMMARY_CSV, NO_SUMMARY_FIGURES, parseNpsCsv } from "./npsCsv";
import { NO_SUMMARY_PDF, parseNpsPdf } from "./npsPdf";
import { finishNpsStatement, isNpsStatement, NO_PRAN, NO_VALUATION_DATE, NOT_AN_NPS_STATEMENT, npsSchemeInfo, unreadContributionsWarning } from "./npsStatement";
import type { NpsStatementDraft } from "./npsTypes";
import { linesOfPages } from "./statementLines";
import { longDate, parseRupees } from "./statementText";

test.each([
  ["₹ 1,234.50", 1234.5],
  ["Rs. (12.00)", -12],
  ["INR 5", 5],
  ["rs 1,00,000", 100000],
  ["", 0],
  ["₹", 0],
  ["n/a", 0],
])("parseRupees(%j) is %d", (text, value) => {
  expect(parseRupees(text)).toBe(value);
});

test.each([
  ["as on March 31, 2024 (in ₹)", "2024-03-31"],
  ["APRIL 1 2023", "2023-04-01"],
  ["september  5,  2023", "2023-09-05"],
  ["February 30, 2024", null],
  ["Mar 31, 2024", null],
  ["31-Mar-2024", null],
])("longDate(%j) is %j", (text, iso) => {
  expect(longDate(text)).toBe(iso);
});

test.each([
  ["NPS Transaction Statement for PRAN 1", true],
  ["nps transaction statement PRAN", true],
  ["NPS Transaction Statement pran", false],
  ["NPS Transaction Statement PRANS", false],
  ["Transaction Statement PRAN", false],
])("isNpsStatement(%j)", (text, is) => {
  expect(isNpsStatement(text)).toBe(is);
});

test.each([
  ["NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME E - TIER I", { pfm: "HDFC PENSION MANAGEMENT COMPANY LIMITED", assetClass: "E" }],
  ["NPS TRUST A/C SBI PENSION FUNDS PRIVATE LIMITED scheme g-tier ii", { pfm: "SBI PENSION FUNDS PRIVATE LIMITED", assetClass: "G" }],
  ["SOME SCHEME", { pfm: null, assetClass: null }],
])("npsSchemeInfo(%j)", (name, info) => {
  expect(npsSchemeInfo(name)).toEqual(info);
});

const draft = (overrides: Partial<NpsStatementDraft>): NpsStatementDraft => ({
  cra: "Protean",
  source: "csv",
  pran: "110012345678",
  name: null,
  tier: "I",
  period: { from: null, to: "2024-03-31" },
  value: 1_000_000,
  totalContribution: 0,
  totalWithdrawal: 0,
  charges: null,
  contributionsCount: null,
  xirr: null,
  schemeChoice: null,
  navDate: null,
  schemes: [],
  contributions: [],
  unreadContributions: 0,
  ...overrides,
});
const scheme = (value: number) => ({ name: "S", pfm: null, assetClass: null, value, units: 1, nav: value });

describe("finishNpsStatement", () => {
  test.each([
    { label: "1,000 over on 10 lakh", schemes: [scheme(600_000), scheme(401_000)], warned: true },
    { label: "400 off", schemes: [scheme(600_000), scheme(399_600)], warned: false },
    { label: "no schemes", schemes: [], warned: false },
  ])("scheme sum: $label", ({ schemes, warned }) => {
    const { warnings } = finishNpsStatement(draft({ schemes }), ["kept"]);
    expect(warnings).toEqual(warned ? ["kept", "The schemes add up to ₹10,01,000, not the ₹10,00,000 in the summary. The summary is used."] : ["kept"]);
  });

  test.each([
    [1, "1 row of the contribution table couldn't be read and is left out."],
    [3, "3 rows of the contribution table couldn't be read and are left out."],
  ])("%i unread contribution rows are named", (count, warning) => {
    expect(finishNpsStatement(draft({ unreadContributions: count }), []).warnings).toEqual([warning]);
  });

  test("a small statement is held to one rupee", () => {
    expect(finishNpsStatement(draft({ value: 100, schemes: [scheme(101.5)] }), []).warnings).toHaveLength(1);
    expect(finishNpsStatement(draft({ value: 100, schemes: [scheme(100.9)] }), []).warnings).toHaveLength(0);
  });

  test("contributions alike in date, particulars and total get indices 0 and 1", () => {
    const c = { date: "2023-05-10", particulars: "By Contribution", uploadedBy: null, employee: 500, employer: 0, total: 500 };
    const { contributions } = finishNpsStatement(draft({ contributions: [c, c, { ...c, total: 600 }] }), []);
    expect(contributions.map((x) => x.ref)).toEqual([
      `nps:${cyrb53("110012345678|I|2023-05-10|By Contribution|500.00|0")}`,
      `nps:${cyrb53("110012345678|I|2023-05-10|By Contribution|500.00|1")}`,
      `nps:${cyrb53("110012345678|I|2023-05-10|By Contribution|600.00|0")}`,
    ]);
  });
});

const csvStatement = `NPS Transaction Statement
Statement for Tier II Account
PRAN,1100-1234 5678
Subscriber Name,ASHA RAO
Scheme Choice - Active Choice
Value of your Holdings (Investments) as on March 31 2024,Total Contribution (₹),Total Withdrawal (₹),Intermediary Charges (₹),No of Contributions,XIRR
"₹ 10,00,000.00","₹ 7,50,000.00","₹ 10,000.00","₹ 1,234.56",3,11.25%
Particulars,Scheme wise Value of your Holdings (in ₹),Total Units,NAV as on 31-Mar-2024 (in ₹)
NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME E - TIER II,"6,00,000.00",12345.6789,48.6012
NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME G - TIER II,"4,00,000.00",20000.0000,20.0000

Date,Particulars,Uploaded By,Employee Contribution (₹),Employer Contribution (₹),Total (₹)
01-Apr-2023,Opening balance,,,,"5,00,000.00"
2023-04-05,By Contribution for March,Nodal Office,"5,000.00","5,000.00","10,000.00"
Page 2,,,,,
10-May-2023,By Voluntary Contribution,,"2,000.00",0.00,
31-Feb-2024,By Contribution,,1.00,1.00,2.00
Transaction Details,,,,,
12-Jun-2023,After the list,,1.00,1.00,2.00`;

describe("parseNpsCsv", () => {
  test("reads the statement's parts", () => {
    const read = parseNpsCsv(parseCsv(csvStatement), "sheet");
    expect(read).toMatchObject({
      cra: "Protean",
      source: "sheet",
      pran: "110012345678",
      name: "ASHA RAO",
      tier: "II",
      period: { from: "2023-04-01", to: "2024-03-31" },
      value: 1_000_000,
      totalContribution: 750_000,
      totalWithdrawal: 10_000,
      charges: 1234.56,
      contributionsCount: 3,
      xirr: 0.1125,
      schemeChoice: "Active Choice",
      navDate: "2024-03-31",
      // 31-Feb-2024 is no date.
      unreadContributions: 1,
      warnings: [unreadContributionsWarning(1)],
    });
    expect(read.schemes).toEqual([
      { name: "NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME E - TIER II", pfm: "HDFC PENSION MANAGEMENT COMPANY LIMITED", assetClass: "E", value: 600_000, units: 12345.6789, nav: 48.6012 },
      { name: "NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME G - TIER II", pfm: "HDFC PENSION MANAGEMENT COMPANY LIMITED", assetClass: "G", value: 400_000, units: 20000, nav: 20 },
    ]);
    expect(read.contributions.map(({ ref: _ref, ...c }) => c)).toEqual([
      { date: "2023-04-05", particulars: "By Contribution for March", uploadedBy: "Nodal Office", employee: 5000, employer: 5000, total: 10000 },
      { date: "2023-05-10", particulars: "By Voluntary Contribution", uploadedBy: null, employee: 2000, employer: 0, total: 2000 },
    ]);
  });

  test("a heading merged over two columns reads its sub-headings from the row below", () => {
    const merged = csvStatement.replace(
      "Date,Particulars,Uploaded By,Employee Contribution (₹),Employer Contribution (₹),Total (₹)",
      "Date,Particulars,Uploaded By,Contribution (₹),,Total (₹)\n,,,Employee,Employer,",
    );
    const read = parseNpsCsv(parseCsv(merged));
    expect(read.contributions.map((c) => [c.date, c.uploadedBy, c.employee, c.employer, c.total])).toEqual([
      ["2023-04-05", "Nodal Office", 5000, 5000, 10000],
      ["2023-05-10", null, 2000, 0, 2000],
    ]);
  });

  test("contribution rows under no heading it knows are counted as unread, not taken for none", () => {
    const read = parseNpsCsv(parseCsv(csvStatement.replace("Date,Particulars,Uploaded By,Employee Contribution (₹)", "On,What,Uploaded By,Yours")));
    expect(read.contributions).toEqual([]);
    // Every dated row but the opening balance, the one after the list too.
    expect(read.unreadContributions).toBe(4);
  });

  test("a second statement of the other tier that can't be read is named and left out, its rows kept off the first", () => {
    const unreadable = `NPS Transaction Statement for Tier I Account
PRAN,1100 1234 9999
Contribution/Redemption Details
Date,Particulars,Uploaded By,Employee Contribution (₹),Employer Contribution (₹),Total (₹)
07-Jul-2023,By Contribution for June,Nodal Office,"9,000.00","9,000.00","18,000.00"`;
    const alone = parseNpsCsv(parseCsv(csvStatement));
    const read = parseNpsCsv(parseCsv(`${csvStatement}\n${unreadable}`));
    expect(read.otherTier).toBeUndefined();
    expect(read.warnings).toEqual(["This file also holds a Tier I statement, which couldn't be read and is left out.", ...alone.warnings]);
    expect(read.contributions).toEqual(alone.contributions);
    expect(read.unreadContributions).toBe(alone.unreadContributions);
  });

  const without = (pattern: RegExp, replacement = "") => parseCsv(csvStatement.replace(pattern, replacement));
  test.each([
    ["not a statement", without(/NPS Transaction Statement/), NOT_AN_NPS_STATEMENT],
    ["an 11-digit PRAN", without(/1100-1234 5678/, "1100-1234 567"), NO_PRAN],
    ["no summary", without(/Value of your Holdings/, "Holdings"), NO_SUMMARY_CSV],
    ["no valuation date", without(/March 31 2024/, "31-03-2024"), NO_VALUATION_DATE],
    ["no figures row", without(/"₹ 10,00,000.00"/, "10,00,000.00"), NO_SUMMARY_FIGURES],
  ])("%s", (_label, rows, message) => {
    expect(() => parseNpsCsv(rows)).toThrow(message);
  });
});

const pdfLines = [
  "NPS Transaction Statement",
  "Statement for Tier I Account",
  "PRAN 110012345678",
  "Subscriber Name ASHA RAO Tier I Status Active",
  "Scheme Choice Auto Choice LC50",
  "Statement period April 1, 2023 to March 31, 2024",
  "Investment Summary",
  "Value of your Holdings as on March 31, 2024 No of Contributions Total Contribution Total Withdrawal Notional Gain Charges",
  "₹ 10,00,000.00 12 ₹ 7,50,000.00 ₹ 0.00 ₹ 2,50,000.00 ₹ (1,234.56)",
  "Return on investment (XIRR) 11.25 %",
  "Investment Details - Scheme Wise Summary",
  "Scheme Name Value (₹) Units NAV (₹) NAV as on 31-Mar-2024",
  "NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED 10,00,000.00 20000.0000 50.0000",
  "SCHEME E - TIER I",
  "In case of any discrepancy",
  "Contribution/Redemption Details",
  "Date Particulars Uploaded By Employee Employer Total",
  "(₹) (₹) (₹)",
  "By Voluntary",
  "05-Apr-2023 Contribution 5,000.00 0.00 5,000.00",
  "10-May-2023 By Contribution for April POP 2,000.00 1,000.00 0.00",
  "SP-12 online",
  "--- page 2",
  "15-May-2023 Billing 1.00",
  "Notes",
  "20-May-2023 After 1.00 1.00 2.00",
];

describe("parseNpsPdf", () => {
  test("reads the statement's parts", () => {
    const read = parseNpsPdf(pdfLines);
    expect(read).toMatchObject({
      source: "pdf",
      pran: "110012345678",
      name: "ASHA RAO",
      tier: "I",
      period: { from: "2023-04-01", to: "2024-03-31" },
      value: 1_000_000,
      totalContribution: 750_000,
      totalWithdrawal: 0,
      charges: -1234.56,
      contributionsCount: 12,
      xirr: 0.1125,
      schemeChoice: "Auto Choice LC50",
      navDate: "2024-03-31",
      schemes: [
        { name: "NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME E - TIER I", pfm: "HDFC PENSION MANAGEMENT COMPANY LIMITED", assetClass: "E", value: 1_000_000, units: 20000, nav: 50 },
      ],
      // The billing line has one amount, not three.
      unreadContributions: 1,
      warnings: [unreadContributionsWarning(1)],
    });
    expect(read.contributions.map(({ ref: _ref, ...c }) => c)).toEqual([
      { date: "2023-04-05", particulars: "By Voluntary Contribution", uploadedBy: null, employee: 5000, employer: 0, total: 5000 },
      { date: "2023-05-10", particulars: "By Contribution for April", uploadedBy: "POP SP-12 online", employee: 2000, employer: 1000, total: 3000 },
    ]);
  });

  test.each([
    { label: "a footer with the page number and the header again", top: ["NPS Transaction Statement", "Statement for Tier I Account"], bottom: ["Protean CRA · NPS Transaction Statement Page 1 of 2"] },
    { label: "a running line atop the next page, with no page number", top: ["NPS Transaction Statement for Tier I Account PRAN 110012345678"], bottom: [] },
  ])("a contribution table over two pages takes nothing of $label", ({ top, bottom }) => {
    const at = pdfLines.indexOf("SP-12 online") + 1;
    const lines = linesOfPages([
      [...pdfLines.slice(0, at), ...bottom],
      [...top, "Date Particulars Uploaded By Employee Employer Total", ...pdfLines.slice(at)],
    ]);
    expect(parseNpsPdf(lines).contributions.map((c) => [c.particulars, c.uploadedBy])).toEqual([
      ["By Voluntary Contribution", null],
      ["By Contribution for April", "POP SP-12 online"],
    ]);
  });

  test("the valuation date falls back to the summary's 'as on'", () => {
    const lines = pdfLines.filter((line) => !line.startsWith("Statement period"));
    expect(parseNpsPdf(lines).period).toEqual({ from: null, to: "2024-03-31" });
  });

  test.each([
    ["not a statement", pdfLines.slice(1), NOT_AN_NPS_STATEMENT],
    ["PRAN of 11 digits", pdfLines.map((line) => line.replace("PRAN 110012345678", "PRAN 11001234567")), NO_PRAN],
    ["no summary heading", pdfLines.filter((line) => line !== "Investment Summary"), NO_SUMMARY_PDF],
    ["no figures line", pdfLines.map((line) => line.replace("₹ 10,00,000.00 12", "₹ 10,00,000.00")), NO_SUMMARY_PDF],
    [
      "no valuation date",
      pdfLines.filter((line) => !line.startsWith("Statement period")).map((line) => line.replace("as on March 31, 2024", "")),
      NO_VALUATION_DATE,
    ],
  ])("%s", (_label, lines, message) => {
    expect(() => parseNpsPdf(lines)).toThrow(message);
  });
});
