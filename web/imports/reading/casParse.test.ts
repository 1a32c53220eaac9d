import { describe, expect, test } from "vitest";
import { parseCamsKfinCas } from "./camsKfinCas";
import { casFormatOf, NOT_A_CAS, parseCas } from "./casParse";
import { disagreeingRowWarning, NO_HOLDINGS_WARNING, parseDepositoryCas, SNAPSHOT_WARNING, unreadRowWarning } from "./depositoryCas";
import { linesOfPages } from "./statementLines";

describe("casFormatOf", () => {
  test.each([
    { label: "depository heading", lines: ["NSDL Consolidated Account Statement", "nothing else"], format: "NSDL_CDSL" },
    { label: "depository by its long name", lines: ["Central Depository Services", "consolidated account statement"], format: "NSDL_CDSL" },
    {
      label: "registrars' statement naming the depositories",
      lines: ["Consolidated Account Statement", "Holdings held with NSDL", "Folio No: 1", "X Fund ISIN: INF179K01608 Registrar : CAMS"],
      format: "CAMS_KFIN",
    },
    {
      label: "registrar label alone keeps the depository rule off",
      lines: ["NSDL Consolidated Account Statement", "Registrar : CAMS"],
      format: null,
    },
    { label: "folio and ISIN", lines: ["Folio No : 1", "ISIN: INF179K01608"], format: "CAMS_KFIN" },
    { label: "a folio without an ISIN", lines: ["Folio No : 1"], format: null },
    { label: "a bare ISIN row", lines: ["  INE002A01018 RELIANCE 10.000 2,950.40 29,504.00"], format: "NSDL_CDSL" },
    { label: "an ISIN glued to text", lines: ["INE002A01018X"], format: null },
    { label: "nothing", lines: [], format: null },
  ])("$label", ({ lines, format }) => {
    expect(casFormatOf(lines)).toBe(format);
  });

  test("the depository heading counts only in the first 80 lines", () => {
    const lines = [...Array.from({ length: 80 }, () => "x"), "NSDL Consolidated Account Statement"];
    expect(casFormatOf(lines)).toBeNull();
  });
});

test.each([[[]], [["Bank statement", "Opening balance 1,000.00"]]])("parseCas refuses %j", (lines) => {
  expect(() => parseCas(lines)).toThrow(NOT_A_CAS);
});

const scheme = ["Folio No: 1234567 / 89 PAN: ABCDE1234F KYC: OK", "B205RG-Axis Bluechip Fund - Direct Growth (Non-Demat) - ISIN: INF846K01DP8 Registrar : KFINTECH"];
const transactions = (rows: string[], opening = "Opening Unit Balance: 0.000") => parseCamsKfinCas([...scheme, opening, ...rows]).schemes[0].txns;

describe("registrars' rows", () => {
  test("a scheme line gives the fund name, ISIN, registrar and folio", () => {
    const [read] = parseCamsKfinCas([...scheme]).schemes;
    expect(read).toMatchObject({
      kind: "mf",
      name: "Axis Bluechip Fund - Direct Growth",
      isin: "INF846K01DP8",
      registrar: "KFINTECH",
      folio: "1234567/89",
      nominees: [],
    });
  });

  test.each([
    {
      label: "SIP purchase",
      row: "05-Apr-2023 Purchase - Systematic Investment 5,000.00 312.456 16.0023 1,234.567",
      txn: { date: "2023-04-05", description: "Purchase - Systematic Investment", type: "sip", amount: 5000, units: 312.456, price: 16.0023, balance: 1234.567 },
    },
    {
      label: "redemption in parentheses",
      row: "05-Apr-2023 Redemption (5,000.00) (312.456) 16.0023 922.111",
      txn: { type: "sell", amount: -5000, units: -312.456, price: 16.0023, balance: 922.111 },
    },
    {
      label: "redemption with the amount printed positive",
      row: "05-Apr-2023 Redemption 5,000.00 (312.456) 16.0023 922.111",
      txn: { type: "sell", amount: -5000 },
    },
    {
      label: "a date in month numbers",
      row: "05-04-2023 Purchase - Systematic Investment 5,000.00 312.456 16.0023 1,234.567",
      txn: { date: "2023-04-05", type: "sip", amount: 5000 },
    },
    {
      label: "a date with slashes",
      row: "05/04/2023 Redemption (5,000.00) (312.456) 16.0023 922.111",
      txn: { date: "2023-04-05", type: "sell", amount: -5000 },
    },
    {
      label: "spaces in the line collapse",
      row: "  05-Apr-2023    Purchase   1,000.00   10.000   100.0000   10.000  ",
      txn: { description: "Purchase", type: "buy", amount: 1000 },
    },
  ])("$label", ({ row, txn }) => {
    expect(transactions([row])).toEqual([expect.objectContaining(txn)]);
  });

  test("a transaction whose date does not read is dropped", () => {
    expect(transactions(["31-Feb-2023 Purchase 1,000.00 10.000 100.0000 10.000"])).toEqual([]);
  });

  test.each([
    { label: "after the opening balance", opening: "Opening Unit Balance: 100.000", rows: [], balance: "150.000", taken: true },
    { label: "off by more than rounding", opening: "Opening Unit Balance: 100.000", rows: [], balance: "151.000", taken: false },
    {
      label: "after a row with a balance",
      opening: "Opening Unit Balance: 0.000",
      rows: ["01-Apr-2023 Purchase 1,000.00 100.000 10.0000 100.000"],
      balance: "150.001",
      taken: true,
    },
  ])("bonus of three numbers $label", ({ opening, rows, balance, taken }) => {
    const read = transactions([...rows, `10-May-2023 Bonus 50.000 0.00 ${balance}`], opening);
    const bonus = read.filter((txn) => txn.type === "bonus");
    expect(bonus).toEqual(taken ? [{ date: "2023-05-10", description: "Bonus", type: "bonus", amount: 0, units: 50, price: 0, balance: Number(balance) }] : []);
    expect(read).toHaveLength(rows.length + (taken ? 1 : 0));
  });

  test("a three-number allotment described as a purchase is still a bonus", () => {
    const [txn] = transactions(["10-May-2023 Allotment 50.000 0.00 150.000"], "Opening Unit Balance: 100.000");
    expect(txn.type).toBe("bonus");
  });

  test.each([
    ["12-Jun-2023 IDCW Paid 1,250.00", [{ date: "2023-06-12", description: "IDCW Paid", type: "dividend", amount: -1250, units: 0, price: null, balance: null }]],
    ["12-Jun-2023 Dividend Payout @ 1.50 per unit 1,250.00", [expect.objectContaining({ description: "Dividend Payout @ 1.50 per unit", amount: -1250 })]],
    ["12-Jun-2023 IDCW Reinvestment 1,250.00", []],
    ["12-Jun-2023 IDCW Paid (TDS deducted) 1,250.00", [expect.objectContaining({ type: "dividend", amount: -1250 })]],
    ["12-Jun-2023 Stamp duty 0.05", []],
    ["32-Jun-2023 IDCW Paid 1,250.00", []],
  ])("%s", (row, expected) => {
    expect(transactions([row])).toEqual(expected);
  });

  test("nominees, closing figures and the folio carry to the scheme", () => {
    const [read] = parseCamsKfinCas([
      "Folio No: 91011 Nominee 1: Ravi Rao Nominee 2: Meera Rao Nominee 3:",
      "X Fund ISIN: INF179K01608",
      "Nominee 1: Ravi Rao Nominee 2: Meera Rao",
      "Opening Unit Balance: 1,000.000",
      "Closing Unit Balance: 1,000.000 NAV on 31-Mar-2024: INR 45.6789 Total Cost Value: 30,000.00 Market Value on 31-Mar-2024: INR 45,678.90",
    ]).schemes;
    expect(read).toMatchObject({
      folio: "91011",
      nominees: ["Ravi Rao", "Meera Rao"],
      openingUnits: 1000,
      closingUnits: 1000,
      nav: 45.6789,
      navDate: "2024-03-31",
      cost: 30000,
      value: 45678.9,
    });
  });

  test("warnings: units that don't add up, a mid-way start", () => {
    const read = parseCamsKfinCas([
      ...scheme,
      "Opening Unit Balance: 10.000",
      "05-Apr-2023 Purchase 1,000.00 10.000 100.0000 20.000",
      "Closing Unit Balance: 25.000",
      "Folio No: 55",
      "Y Fund ISIN: INF000000002",
      "05-Apr-2023 Purchase 1,000.00 10.000 100.0000 10.000",
      "Closing Unit Balance: 10.005",
    ]);
    expect(read.warnings).toEqual([
      "Axis Bluechip Fund - Direct Growth (1234567/89): transactions add up to 20.000 units but the statement says 25.000.",
      'Axis Bluechip Fund - Direct Growth: statement starts mid-way (opening 10.000 units). Download a "since inception" CAS for exact XIRR; cost is estimated.',
    ]);
  });

  test.each([
    {
      label: "the name wraps under itself with the registrar beside the rest",
      lines: ["K201EG-Kotak Emerging Equity Fund - Direct Plan - ISIN: INF174K01KS4", "Growth (Non-Demat) Registrar : KFINTECH"],
      name: "Kotak Emerging Equity Fund - Direct Plan - Growth",
      registrar: "KFINTECH",
    },
    {
      label: "the line breaks inside the advisor's bracket",
      lines: ["B205RG-Axis Bluechip Fund - Direct Growth (Non-Demat) - ISIN: INF846K01DP8(Advisor:", "ARN-0155) Registrar : CAMS"],
      name: "Axis Bluechip Fund - Direct Growth",
      registrar: "CAMS",
    },
    {
      label: "the opening balance is not part of the name",
      lines: ["B205RG-Axis Bluechip Fund - ISIN: INF846K01DP8 Registrar : KFINTECH", "Opening Unit Balance: 1.000"],
      name: "Axis Bluechip Fund",
      registrar: "KFINTECH",
    },
    {
      label: "the table's headings are not part of the name",
      lines: ["B205RG-Axis Bluechip Fund - ISIN: INF846K01DP8", "Date Transaction Amount (INR) Units Price (INR) Unit Balance"],
      name: "Axis Bluechip Fund",
      registrar: null,
    },
  ])("a wrapped scheme line: $label", ({ lines, name, registrar }) => {
    const [read] = parseCamsKfinCas(["Folio No: 55", ...lines]).schemes;
    expect(read).toMatchObject({ name, registrar, isin: expect.stringMatching(/^INF/) });
  });

  test.each([
    {
      label: "a switch's fund name",
      rows: ["15-Jul-2024 Switch-In - From Kotak Flexicap Fund - Direct Plan - 4,250.00 40.000 106.2500 40.000", "Growth"],
      txn: { description: "Switch-In - From Kotak Flexicap Fund - Direct Plan - Growth", type: "switch_in" },
    },
    {
      label: "a word that decides the row's type",
      rows: ["12-Jul-2023 IDCW 500.00 9.091 55.0000 9.091", "Reinvestment @ Rs.1.00"],
      txn: { description: "IDCW Reinvestment @ Rs.1.00", type: "dividend_reinvest" },
    },
    {
      label: "two lines of it",
      rows: ["15-Jul-2024 Switch-In - From 4,250.00 40.000 106.2500 40.000", "Kotak Flexicap Fund", "Direct Plan - Growth"],
      txn: { description: "Switch-In - From Kotak Flexicap Fund Direct Plan - Growth" },
    },
  ])("a wrapped description: $label", ({ rows, txn }) => {
    expect(transactions(rows)).toEqual([expect.objectContaining(txn)]);
  });

  test.each([
    ["a labelled line", ["Stamp Duty : Nil"]],
    ["the table's headings on the next page", ["Date Transaction Amount (INR) Units Price (INR) Unit Balance"]],
    ["a page footer", ["KFintech · CAMS · Page 1 of 2"]],
    ["the first page's heading printed again", [], ["Consolidated Account Statement"]],
    ["the next page's running heading", [], ["Consolidated Account Statement (CAMS + KFintech) 01-Apr-2024 To 30-Sep-2024"]],
  ])("a description does not take %s", (_label, below, nextPage = []) => {
    const first = ["Consolidated Account Statement", "01-Apr-2024 To 30-Sep-2024", ...scheme, "Opening Unit Balance: 0.000"];
    const row = "05-Apr-2023 Purchase 1,000.00 10.000 100.0000 10.000";
    const read = parseCamsKfinCas(linesOfPages([[...first, row, ...below], ...(nextPage.length ? [[...nextPage, "Closing Unit Balance: 10.000"]] : [])]));
    expect(read.schemes[0].txns).toEqual([expect.objectContaining({ description: "Purchase" })]);
  });

  test.each([
    { label: "alone on the line below", lines: ["X Fund - Direct Plan - Growth - ISIN: INF0KS002012 Registrar :", "CAMS"], name: "X Fund - Direct Plan - Growth" },
    { label: "after the rest of the name", lines: ["X Fund - Direct Plan - ISIN: INF0KS002012 Registrar :", "Growth KFINTECH"], name: "X Fund - Direct Plan - Growth" },
  ])("a registrar's value $label is the registrar, not the name's", ({ lines, name }) => {
    const read = parseCamsKfinCas(["Folio No: 55", ...lines, "Opening Unit Balance: 0.000", "05-Apr-2023 Purchase 1,000.00 10.000 100.0000 10.000", "Closing Unit Balance: 20.000"]);
    expect(read.schemes.map((read) => [read.name, read.registrar])).toEqual([[name, lines[1].split(" ").pop()]]);
    expect(read.warnings.join(" ")).toContain(`${name} (55)`);
  });

  test("reversals and rejected purchases are typed so and named in the warnings", () => {
    const read = parseCamsKfinCas([
      ...scheme,
      "Opening Unit Balance: 0.000",
      "05-Jun-2023 Purchase - Systematic Investment 5,000.00 47.619 105.0000 47.619",
      "09-Jun-2023 Purchase - Systematic Investment - Reversal (5,000.00) (47.619) 105.0000 0.000",
      "14-Aug-2023 Purchase - Rejected 10,000.00 0.000 107.0000 0.000",
    ]);
    expect(read.schemes[0].txns.map((txn) => [txn.type, txn.amount, txn.units])).toEqual([
      ["sip", 5000, 47.619],
      ["reversal", -5000, -47.619],
      ["rejected", 10000, 0],
    ]);
    expect(read.warnings).toEqual([
      'Axis Bluechip Fund - Direct Growth: "Purchase - Systematic Investment - Reversal" on 9 Jun 2023 cancels the row it reverses; "Purchase - Rejected" on 14 Aug 2023 puts no money in. They stay on the holding\'s page and count for no units, cost or gain.',
    ]);
  });

  test.each([
    {
      label: "TDS goes with the dividend of its day",
      rows: ["12-Sep-2023 IDCW Paid 1,500.00", "12-Sep-2023 *** TDS on Above *** 150.00"],
      tds: [150],
      warnings: ["Axis Bluechip Fund - Direct Growth: TDS ₹150.00 (12 Sep 2023) is taken off the dividend it was deducted from."],
    },
    {
      label: "TDS under a redemption and stamp duty under a purchase are named",
      rows: [
        "05-Apr-2023 Purchase 1,000.00 10.000 100.0000 10.000",
        "05-Apr-2023 *** Stamp Duty *** 0.05",
        "20-Feb-2024 Redemption (500.00) (5.000) 100.0000 5.000",
        "20-Feb-2024 *** STT Paid *** 0.01",
        "20-Feb-2024 *** TDS on Above *** 10.00",
      ],
      tds: [undefined, undefined],
      warnings: ["Axis Bluechip Fund - Direct Growth: stamp duty ₹0.05 (5 Apr 2023), STT ₹0.01 (20 Feb 2024) and TDS ₹10.00 (20 Feb 2024) are charges, not rows of their own."],
    },
    {
      label: "a kind's lines are named together",
      rows: [
        "05-Apr-2023 Purchase - Systematic Investment 1,000.00 10.000 100.0000 10.000",
        "05-Apr-2023 *** Stamp Duty *** 0.05",
        "05-May-2023 Purchase - Systematic Investment 1,000.00 10.000 100.0000 20.000",
        "05-May-2023 *** Stamp Duty *** 0.05",
      ],
      tds: [undefined, undefined],
      warnings: ["Axis Bluechip Fund - Direct Growth: stamp duty ₹0.10 (2 lines, 5 Apr 2023 to 5 May 2023) is a charge, not a row of its own."],
    },
  ])("charge lines: $label", ({ rows, tds, warnings }) => {
    const read = parseCamsKfinCas([...scheme, "Opening Unit Balance: 0.000", ...rows]);
    expect(read.schemes[0].txns.map((txn) => txn.tds)).toEqual(tds);
    expect(read.warnings).toEqual(warnings);
  });

  test("lines before the first scheme are ignored", () => {
    expect(parseCamsKfinCas(["05-Apr-2023 Purchase 1,000.00 10.000 100.0000 10.000", "Opening Unit Balance: 5.000"]).schemes).toEqual([]);
  });
});

describe("depository rows", () => {
  const statement = (rows: string[]) =>
    parseDepositoryCas(["NSDL Consolidated Account Statement", "Statement for the period 01-Mar-2024 to 31-Mar-2024", ...rows]);

  test.each([
    {
      label: "a share with decimal quantity",
      row: "INE002A01018 RELIANCE INDUSTRIES LTD 10.000 2,950.40 29,504.00",
      holding: { kind: "stock", name: "RELIANCE INDUSTRIES LTD", closingUnits: 10, nav: 2950.4, value: 29504, cost: null, folio: null },
    },
    {
      label: "a share with a whole quantity",
      row: "INE002A01018 RELIANCE INDUSTRIES LTD 10 2,950.40 29,504.00",
      holding: { name: "RELIANCE INDUSTRIES LTD", closingUnits: 10, nav: 2950.4, value: 29504 },
    },
    {
      label: "a bond whose name holds a rate and a year",
      row: "IN0020180454 7.17% GOI 2028 10 1,020.50 10,205.00",
      holding: { kind: "bond", name: "7.17% GOI 2028", closingUnits: 10, nav: 1020.5 },
    },
    {
      label: "an exchange-traded fund",
      row: "INF204KB14I2 NIPPON INDIA ETF NIFTY BEES# 25.000 260.10 6,502.50",
      holding: { kind: "etf", name: "NIPPON INDIA ETF NIFTY BEES" },
    },
    {
      label: "extra figures between the units and the price",
      row: "INE040A01034 HDFC BANK LTD* 5.000 0.000 1,450.00 7,250.00",
      holding: { name: "HDFC BANK LTD", closingUnits: 5, nav: 1450, value: 7250 },
    },
    {
      label: "a government security whose coupon comes before its year",
      row: "IN0020230085 GOI 7.18% GS 2033 50 100.86 5,043.00",
      holding: { kind: "bond", name: "GOI 7.18% GS 2033", closingUnits: 50, nav: 100.86, value: 5043 },
    },
    {
      label: "a coupon printed without its sign",
      row: "IN0020230085 GOI 7.18 GS 2033 50.000 100.86 5,043.00",
      holding: { kind: "bond", name: "GOI 7.18 GS 2033", closingUnits: 50 },
    },
    {
      label: "a debenture, told by its ISIN",
      row: "INE296A07SE7 BAJAJ FINANCE LTD NCD SR 2026 10.000 1,012.50 10,125.00",
      holding: { kind: "bond", name: "BAJAJ FINANCE LTD NCD SR 2026", closingUnits: 10 },
    },
    {
      label: "a bond told by the coupon in its name",
      row: "INE002A01018 9.05% RELIANCE INDUSTRIES 2028 3.000 1,040.00 3,120.00",
      holding: { kind: "bond", name: "9.05% RELIANCE INDUSTRIES 2028", closingUnits: 3 },
    },
    {
      label: "an ETF whose name ends in a number",
      row: "INF204KB14I2 NIPPON INDIA ETF NIFTY 50 100.000 265.10 26,510.00",
      holding: { kind: "etf", name: "NIPPON INDIA ETF NIFTY 50", closingUnits: 100, nav: 265.1 },
    },
  ])("$label", ({ row, holding }) => {
    const read = statement([row]);
    expect(read.schemes).toEqual([expect.objectContaining({ ...holding, navDate: "2024-03-31", txns: [], openingUnits: 0 })]);
    expect(read.warnings).toEqual([SNAPSHOT_WARNING]);
  });

  test("fund section: four figures, the folio stays in force", () => {
    const read = statement([
      "Mutual Fund Folios (F)",
      "INF179K01608 HDFC FLEXI CAP FUND - GROWTH 12345678/90 100.000 1,500.0000 1,20,000.00 1,50,000.00",
      "INF846K01DP8 AXIS BLUECHIP FUND 50.500 50.0000 2,000.00 2,525.00",
      "Equity Shares",
      "INE002A01018 RELIANCE 12345678 1.000 2,950.40 2,950.40",
    ]);
    expect(read.schemes.map(({ kind, name, folio, closingUnits, nav, cost, value }) => ({ kind, name, folio, closingUnits, nav, cost, value }))).toEqual([
      { kind: "mf", name: "HDFC FLEXI CAP FUND - GROWTH", folio: "12345678/90", closingUnits: 100, nav: 1500, cost: 120000, value: 150000 },
      { kind: "mf", name: "AXIS BLUECHIP FUND", folio: "12345678/90", closingUnits: 50.5, nav: 50, cost: 2000, value: 2525 },
      { kind: "stock", name: "RELIANCE", folio: null, closingUnits: 1, nav: 2950.4, cost: null, value: 2950.4 },
    ]);
  });

  test("a security in the debt section is a bond whatever its ISIN", () => {
    const read = statement(["Government Securities", "INE002A01018 TREASURY STRIP 2030 4.000 80.00 320.00", "Equity Shares", "INE040A01034 HDFC BANK LTD 5.000 1,450.00 7,250.00"]);
    expect(read.schemes.map((holding) => holding.kind)).toEqual(["bond", "stock"]);
  });

  const fund = "INF179K01VK8 HDFC FLEXI CAP FUND - DIRECT PLAN - 9876543210 12.345 1,850.2500 20,000.00 22,841.34";
  test.each([
    ["the rest of its name", [fund, "GROWTH"], "HDFC FLEXI CAP FUND - DIRECT PLAN - GROWTH"],
    ["two lines of it", [fund, "GROWTH", "OPTION"], "HDFC FLEXI CAP FUND - DIRECT PLAN - GROWTH OPTION"],
    ["not a section heading", [fund, "Exchange Traded Funds"], "HDFC FLEXI CAP FUND - DIRECT PLAN -"],
    ["not the table's headings", [fund, "ISIN Scheme Folio Units NAV Invested Value"], "HDFC FLEXI CAP FUND - DIRECT PLAN -"],
    ["not a labelled line", [fund, "DP ID : IN301234 Client ID : 10012345"], "HDFC FLEXI CAP FUND - DIRECT PLAN -"],
    ["not a line with figures", [fund, "Total 22,841.34"], "HDFC FLEXI CAP FUND - DIRECT PLAN -"],
    ["not the page's footer", [fund, "CDSL · Page 1 of 2"], "HDFC FLEXI CAP FUND - DIRECT PLAN -"],
    ["not a demat account's heading", [fund, "CDSL Demat Account"], "HDFC FLEXI CAP FUND - DIRECT PLAN -"],
  ])("a wrapped name takes %s", (_label, rows, name) => {
    const read = statement(["Mutual Fund Folios (F)", ...Array.from({ length: 6 }, () => ""), ...rows]);
    expect(read.schemes.map((holding) => [holding.name, holding.folio])).toEqual([[name, "9876543210"]]);
  });

  test("a wrapped name does not take the statement's heading atop the next page", () => {
    const heading = ["NSDL Consolidated Account Statement", "Statement for the period 01-Mar-2024 to 31-Mar-2024"];
    const read = parseDepositoryCas(linesOfPages([[...heading, "Mutual Fund Folios (F)", fund], [...heading, "INE002A01018 RELIANCE 10.000 2,950.40 29,504.00"]]));
    expect(read.schemes.map((holding) => holding.name)).toEqual(["HDFC FLEXI CAP FUND - DIRECT PLAN -", "RELIANCE"]);
  });

  test.each([
    {
      label: "a face value before the quantity, and free, frozen and pledged balances",
      heading: "ISIN Security Face Value Current Bal. Free Bal. Frozen Bal. Pledged Bal. Market Price (₹) Value (₹)",
      row: "INE522F01014 COAL INDIA LTD 10.00 100 80 0 20 385.40 38,540.00",
      holding: { kind: "stock", name: "COAL INDIA LTD", closingUnits: 100, nav: 385.4, value: 38540 },
    },
    {
      label: "the balances alone, one of them a dash",
      heading: "ISIN Security Face Value Free Bal. Frozen Bal. Pledged Bal. Market Price (₹)",
      row: "INE018A01030 LARSEN & TOUBRO LTD 2.00 200 -- 50 3,450.00",
      holding: { name: "LARSEN & TOUBRO LTD", closingUnits: 250, nav: 3450, value: 862500 },
    },
    {
      label: "a bond's coupon, maturity and face value",
      heading: "ISIN Security Coupon Maturity Face Value Quantity Market Price (₹) Value (₹)",
      row: "INE306N07QA5 TATA CAPITAL LTD NCD SR 2026 8.25% 20-Nov-2026 1,000.00 10 1,012.50 10,125.00",
      holding: { kind: "bond", name: "TATA CAPITAL LTD NCD SR 2026", closingUnits: 10, nav: 1012.5, value: 10125 },
    },
    {
      label: "a fund's average cost beside its NAV",
      heading: "ISIN Scheme Folio Units Average Cost per Unit (₹) NAV (₹) Value (₹)",
      row: "INF0KS004018 KESTREL LARGE CAP FUND - GROWTH 7788990 230.000 108.6957 115.0000 26,450.00",
      fund: true,
      holding: { kind: "mf", name: "KESTREL LARGE CAP FUND - GROWTH", folio: "7788990", closingUnits: 230, nav: 115, cost: 25000.01, value: 26450 },
    },
    {
      label: "a row that does not fit its headings, by its figures' places",
      heading: "ISIN Security Face Value Current Bal. Market Price (₹) Value (₹)",
      row: "INE002A01018 RELIANCE INDUSTRIES LTD 10.000 2,950.40 29,504.00",
      holding: { name: "RELIANCE INDUSTRIES LTD", closingUnits: 10, nav: 2950.4, value: 29504 },
    },
  ])("columns read by their headings: $label", ({ heading, row, fund, holding }) => {
    const read = statement([...(fund ? ["Mutual Fund Units held as on statement date (F)"] : []), heading, row]);
    expect(read.schemes).toEqual([expect.objectContaining(holding)]);
  });

  test.each([
    {
      label: "a bond's coupon heading run into its maturity's",
      heading: "ISIN Security Coupon Rate (%)Maturity Date Face Value (₹) Quantity Market Price (₹) Value (₹)",
      row: "INE306N07QA5 TATA CAPITAL LTD NCD SR 2026 8.25 20-11-2026 1,000.00 10 1,012.50 10,125.00",
      holding: { kind: "bond", name: "TATA CAPITAL LTD NCD SR 2026", closingUnits: 10, nav: 1012.5, value: 10125 },
    },
    {
      label: "a fund in demat whose units run into its average cost",
      heading: "ISIN Security No. of UnitsAverage Cost Per Units (₹) NAV (₹) Value (₹)",
      row: "INF0KS004018 KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH 276.000 108.6957 115.0000 31,740.00",
      holding: { kind: "mf", name: "KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH", folio: null, closingUnits: 276, nav: 115, cost: 30000.01, value: 31740 },
    },
    {
      label: "a balance headed Current Bal without its stop",
      heading: "ISIN Security Current Bal Market Price (₹) Value (₹)",
      row: "INE0OS101012 OSPREY LOGISTICS LIMITED 75.000 412.20 30,915.00",
      holding: { kind: "stock", name: "OSPREY LOGISTICS LIMITED", closingUnits: 75, nav: 412.2, value: 30915 },
    },
    {
      label: "a balance headed Current alone",
      heading: "ISIN Company Name Face Value Current Free Pledged Market Price Market Value",
      row: "INE0OS101012 OSPREY LOGISTICS LIMITED 10.00 75.000 75.000 0.000 412.20 30,915.00",
      holding: { name: "OSPREY LOGISTICS LIMITED", closingUnits: 75, nav: 412.2, value: 30915 },
    },
    {
      label: "a stock symbol before the company's name",
      heading: "ISIN Stock Symbol Company Name Current Bal Market Price Value",
      row: "INE0AL101018 ALPHAIND ALPHA INDUSTRIES LIMITED 50 1,204.35 60,217.50",
      holding: { kind: "stock", name: "ALPHA INDUSTRIES LIMITED", closingUnits: 50, nav: 1204.35, value: 60217.5 },
    },
    {
      label: "the registrar's funds, the scheme's name before its ISIN",
      fund: true,
      heading: "Scheme Name ISIN Folio No. No. of Units NAV (₹) Value (₹)",
      row: "UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH INF0UP101013 7712345/21 190.900 115.0000 21,953.50",
      holding: { kind: "mf", name: "UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH", isin: "INF0UP101013", folio: "7712345/21", closingUnits: 190.9, nav: 115, value: 21953.5 },
    },
    {
      label: "the name before the ISIN with no headings read",
      fund: true,
      heading: "",
      row: "UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH INF0UP101013 7712345/21 190.900 115.0000 21,953.50",
      holding: { name: "UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH", folio: "7712345/21", closingUnits: 190.9, nav: 115, value: 21953.5 },
    },
    {
      label: "a serial number before the ISIN",
      heading: "Sr. No. ISIN Security Current Bal. Market Price (₹) Value (₹)",
      row: "1 INE002A01018 RELIANCE INDUSTRIES LTD 10 2,950.40 29,504.00",
      holding: { name: "RELIANCE INDUSTRIES LTD", closingUnits: 10, nav: 2950.4, value: 29504 },
    },
  ])("headings however PDF.js joins them: $label", ({ heading, row, fund, holding }) => {
    const read = statement([fund ? "MUTUAL FUND UNITS HELD WITH MF/RTA" : "Equity Shares", heading, row]);
    expect(read.schemes).toEqual([expect.objectContaining(holding)]);
    expect(read.warnings).toEqual([SNAPSHOT_WARNING]);
  });

  test("a row whose units at its price don't make its value is named, and takes its ISIN's other rows with it", () => {
    const read = statement([
      "NSDL Demat Account",
      "ISIN Security Face Value Quantity Market Price (₹) Value (₹)",
      "INE306N07QA5 TATA CAPITAL LTD NCD 1,000.00 10 1,012.50 10,125.00",
      "CDSL Demat Account",
      "ISIN Security Quantity Market Price (₹) Value (₹)",
      "INE306N07QA5 TATA CAPITAL LTD NCD 1,000.00 1,012.50 10,125.00",
      "INE040A01034 HDFC BANK LTD 5.000 1,450.00 7,250.00",
    ]);
    expect(read.schemes.map((holding) => holding.isin)).toEqual(["INE040A01034"]);
    expect(read.warnings).toEqual([SNAPSHOT_WARNING, disagreeingRowWarning("INE306N07QA5", "TATA CAPITAL LTD NCD", 1000, 1012.5, 10125)]);
    expect(read.unread).toEqual(["INE306N07QA5"]);
  });

  test("a line of another table naming a holding's ISIN leaves the holding as read", () => {
    const read = statement(["INE002A01018 RELIANCE 10 2,950.40 29,504.00", "Statement of Transactions", "INE002A01018 RELIANCE Opening Balance 10.000"]);
    expect(read.schemes.map((holding) => [holding.isin, holding.closingUnits])).toEqual([["INE002A01018", 10]]);
    expect(read.unread).toBeUndefined();
  });

  test.each([
    ["a fund's NAV rounded to four places over many units", "INF0KS004018 KESTREL LIQUID FUND 1,00,000.000 1,234.5678 12,34,56,785.00", 1],
    ["a rupee off", "INE002A01018 RELIANCE 10 2,950.40 29,505.00", 1],
    ["two rupees off", "INE002A01018 RELIANCE 10 2,950.40 29,506.00", 0],
  ])("the statement's rounding: %s", (_label, row, taken) => {
    expect(statement(["Equity Shares", "ISIN Security Quantity Price Value", row]).schemes).toHaveLength(taken);
  });

  test.each([
    ["01-11-2026 to 30-11-2026", { from: "2026-11-01", to: "2026-11-30" }],
    ["01/11/2026 To 30/11/2026", { from: "2026-11-01", to: "2026-11-30" }],
    ["01-Nov-2026 - 30-Nov-2026", { from: "2026-11-01", to: "2026-11-30" }],
    ["31-11-2026 to 30-12-2026", { from: null, to: "2026-12-30" }],
  ])("a period printed %s", (printed, period) => {
    const read = parseDepositoryCas(["CDSL Consolidated Account Statement", `Statement for the period from ${printed}`, "INE002A01018 RELIANCE 10 2,950.40 29,504.00"]);
    expect(read.period).toEqual(period);
    expect(read.schemes[0].navDate).toBe(period.to);
  });

  test("a demat account's heading is a section of its own: the headings above it still hold, its name is no holding's", () => {
    const read = statement([
      "Mutual Fund Units held (F)",
      "ISIN Scheme Folio Units NAV (₹) Invested (₹) Value (₹)",
      "INF179K01VK8 HDFC FLEXI CAP FUND 9876543210 12.345 1,850.2500 20,000.00 22,841.34",
      "CDSL Demat Account",
      "ISIN Security Current Bal. Market Price (₹) Value (₹)",
      "INE021A01026 ASIAN PAINTS LTD 40 2,250.00 90,000.00",
    ]);
    expect(read.schemes.map(({ kind, name, folio, closingUnits }) => [kind, name, folio, closingUnits])).toEqual([
      ["mf", "HDFC FLEXI CAP FUND", "9876543210", 12.345],
      ["stock", "ASIAN PAINTS LTD", null, 40],
    ]);
  });

  test("a line under a holding that was passed over goes on with nothing", () => {
    const read = statement(["INE002A01018 RELIANCE 0.000 2,950.40 0.00", "INDUSTRIES LTD", "INE040A01034 HDFC BANK LTD 5.000 1,450.00 7,250.00"]);
    expect(read.schemes.map((holding) => holding.name)).toEqual(["HDFC BANK LTD"]);
  });

  test.each([
    ["no decimal figure", "INE002A01018 RELIANCE 10 2950 29504", [unreadRowWarning("INE002A01018", "INE002A01018 RELIANCE 10 2950 29504")]],
    ["one figure only: another table's line", "INE002A01018 RELIANCE Opening Balance 29.000", []],
    ["no units left", "INE002A01018 RELIANCE 0.000 2,950.40 0.00", []],
    ["a lower-case ISIN", "ine002a01018 RELIANCE 10.000 2,950.40 29,504.00", []],
  ])("%s: no holding", (_label, row, named) => {
    const read = statement([row]);
    expect(read.schemes).toEqual([]);
    expect(read.warnings).toEqual([NO_HOLDINGS_WARNING, ...named]);
    expect(read.unread).toEqual(named.length ? ["INE002A01018"] : undefined);
  });
});
