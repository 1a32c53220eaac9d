import { describe, expect, test } from "vitest";
import { bankFromText } from "./fdBank";
import { cleanHolder, parseDateCell, parseMoneyCell, parseRateCell } from "./fdCells";
import { findFdHeader, headerSignature, likelyFdHeader, mapFdHeader, normaliseFdHeading } from "./fdHeader";
import { readFdRows } from "./fdRows";
import { bankFdSummaryRows, isBankFdSummary } from "./fdSummaryPdf";

describe("headings", () => {
  test.each([
    ["Rate (% p.a.)", "rate % p a"],
    ["  FD No. ", "fd no"],
    ["Maturity_Date", "maturity date"],
    ["₹", ""],
  ])("normaliseFdHeading(%j) is %j", (text, normal) => {
    expect(normaliseFdHeading(text)).toBe(normal);
  });

  test.each([
    {
      label: "a common list",
      cells: ["FD No.", "Deposit Amount", "ROI (%)", "Value Date", "Maturity Date", "Maturity Amount"],
      mapping: { account_no: 0, principal: 1, rate: 2, start: 3, maturity: 4, maturity_value: 5 },
    },
    { label: "exclusions", cells: ["Rate Amount", "Maturity Principal"], mapping: {} },
    {
      label: "leftmost free column wins; a column serves one field",
      cells: ["Interest Rate", "Rate", "Principal", "Amount", "Matures On", "Opened On", "Customer Name", "Name"],
      mapping: { rate: 0, principal: 2, maturity: 4, start: 5, holder: 6 },
    },
    { label: "words glued together are no heading", cells: ["Maturitydate", "Principalamount"], mapping: {} },
    {
      label: "other spellings",
      cells: ["Receipt Number", "Amount (INR)", "Interest % p.a.", "Date of Deposit", "Due On", "Amount at Maturity", "Deposit Holder"],
      mapping: { account_no: 0, principal: 1, rate: 2, start: 3, maturity: 4, maturity_value: 5, holder: 6 },
    },
    {
      label: "short forms",
      cells: ["Dep. No.", "Dep. Amt.", "ROI", "Open Dt", "Mat. Date", "Mat. Amt."],
      mapping: { account_no: 0, principal: 1, rate: 2, start: 3, maturity: 4, maturity_value: 5 },
    },
    { label: "short date forms", cells: ["Amt.", "Int. Rate", "Value Dt", "Mat Dt"], mapping: { principal: 0, rate: 1, start: 2, maturity: 3 } },
  ])("mapFdHeader: $label", ({ cells, mapping }) => {
    expect(mapFdHeader(cells)).toEqual(mapping);
  });

  const heading = ["FD No", "Principal", "Rate", "Start Date", "Maturity Date"];
  test.each([
    { label: "after a title", rows: [["HDFC Bank"], [], heading], headerRow: 2 },
    { label: "on row 60", rows: [...Array.from({ length: 59 }, () => ["x"]), heading], headerRow: 59 },
    { label: "on row 70", rows: [...Array.from({ length: 69 }, () => ["x"]), heading], headerRow: null },
    { label: "without a maturity column", rows: [["FD No", "Principal", "Rate", "Start Date"]], headerRow: null },
    { label: "without principal or rate", rows: [["FD No", "Start Date", "Maturity Date"]], headerRow: null },
    { label: "principal and maturity only", rows: [["Principal", "Maturity Date"]], headerRow: null },
  ])("findFdHeader: $label", ({ rows, headerRow }) => {
    expect(findFdHeader(rows)?.headerRow ?? null).toBe(headerRow);
  });

  test.each([
    {
      label: "headings the patterns do not place, above a deposit",
      rows: [["Sunrise Bank"], ["Ref", "Sum", "Yield", "From", "Till"], ["77001", "50,000.00", "7.25", "01/04/2024", "01/04/2025"]],
      headerRow: 1,
    },
    { label: "a row of text above text", rows: [["Name", "City", "Notes"], ["Asha", "Pune", "none"]], headerRow: null },
    { label: "a row holding a number is no heading", rows: [["Ref", "2024", "From"], ["1", "01/04/2024", "01/04/2025"]], headerRow: null },
    { label: "one date below is not a deposit", rows: [["Ref", "Sum", "From"], ["77001", "50,000.00", "01/04/2024"]], headerRow: null },
  ])("likelyFdHeader: $label", ({ rows, headerRow }) => {
    const found = likelyFdHeader(rows);
    expect(found?.headerRow ?? null).toBe(headerRow);
    if (found) expect(found.mapping).toEqual({});
  });

  test("the header table keeps trimmed headings; the signature normalises them", () => {
    const found = findFdHeader([[" FD No. ", "Principal", "Rate (%)", "Start Date", "Maturity Date"]]);
    expect(found).toEqual({ headerRow: 0, header: ["FD No.", "Principal", "Rate (%)", "Start Date", "Maturity Date"], mapping: expect.any(Object) });
    expect(headerSignature(found!.header)).toBe("fd no|principal|rate %|start date|maturity date");
  });
});

describe("cells", () => {
  test.each([
    ["12,34,567.00 Cr", 1234567],
    ["₹ 5,000", 5000],
    ["Rs. 1,000.50 Dr.", 1000.5],
    ["INR -200", -200],
    [".5", 0.5],
    ["1,000 crore", null],
    ["abc", null],
    ["", null],
    ["1.2.3", null],
  ])("parseMoneyCell(%j) is %j", (text, value) => {
    expect(parseMoneyCell(text)).toBe(value);
  });

  test.each([
    ["7.10 % p.a.", 7.1],
    ["ROI 6", 6],
    ["-1.5", -1.5],
    ["n/a", null],
  ])("parseRateCell(%j) is %j", (text, value) => {
    expect(parseRateCell(text)).toBe(value);
  });

  test.each([
    ["5-Mar-24", "2024-03-05"],
    ["05/03/2024 10:30 AM", "2024-03-05"],
    ["05.03.2024 10:30:15", "2024-03-05"],
    ["2024-03-05", "2024-03-05"],
    ["2024-03-05T00:00:00", "2024-03-05"],
    ["5 March 2024", "2024-03-05"],
    ["05-MAR-2024", "2024-03-05"],
    ["5 Mar, 2024", "2024-03-05"],
    ["March 5, 2024", "2024-03-05"],
    ["Matures on March 5, 2024", "2024-03-05"],
    ["31/02/2024", null],
    ["2024-02-30", null],
    ["13/13/24", null],
    ["", null],
    ["soon", null],
  ])("parseDateCell(%j) is %j", (text, iso) => {
    expect(parseDateCell(text)).toBe(iso);
  });

  test.each([
    ["RAO ASHA (Primary), ", "RAO ASHA"],
    ["  Asha   Rao ;", "Asha Rao"],
    ["(Joint)", ""],
  ])("cleanHolder(%j) is %j", (text, name) => {
    expect(cleanHolder(text)).toBe(name);
  });
});

describe("readFdRows", () => {
  const header = ["FD No", "Principal", "Rate", "Opened", "Maturity Date", "Maturity Amount", "Holder"];
  const mapping = mapFdHeader(["FD No", "Principal", "Rate", "Value Date", "Maturity Date", "Maturity Amount", "Holder"]);
  const read = (rows: string[][]) => readFdRows([header, ...rows], 0, mapping);

  test("a deposit with its optional facts", () => {
    expect(read([["50100123", "1,00,000.00", "7.1", "01/04/2023", "01/04/2024", "1,07,100.00", "ASHA RAO (Primary)"]])).toEqual({
      rows: [{ line: 1, account_no: "50100123", principal: 100000, rate: 7.1, start: "2023-04-01", maturity: "2024-04-01", maturity_value: 107100, holder: "ASHA RAO" }],
      skipped: [],
      missing: [],
      notes: [],
    });
  });

  test.each([
    [["1", "0", "7", "01/04/2023", "01/04/2024"], "no amount"],
    [["1", "-5", "7", "01/04/2023", "01/04/2024"], "no amount"],
    [["1", "", "7", "01/04/2023", "01/04/2024"], "no amount"],
    [["1", "5000", "7", "", "01/04/2024"], "no opening date"],
    [["1", "5000", "7", "01/04/2023", "soon"], "no maturity date"],
    [["1", "5000", "7", "01/04/2024", "01/04/2024"], "matures before it opens"],
    [["1", "5000", "", "01/04/2023", "01/04/2024"], "no interest rate"],
    [["1", "5000", "25", "01/04/2023", "01/04/2024"], "a rate of 25% doesn't look right"],
    [["1", "5000", "0", "01/04/2023", "01/04/2024"], "a rate of 0% doesn't look right"],
  ])("%j is left out: %s", (row, why) => {
    const result = read([row]);
    expect(result.rows).toEqual([]);
    expect(result.skipped).toEqual([{ line: 1, text: row.filter(Boolean).join(" · "), why }]);
  });

  test.each([
    ["an empty row", ["", " "]],
    ["a total without a maturity", ["Total", "2,00,000.00", "", "", ""]],
    ["a grand total", ["", "2,00,000.00", "", "", "", "", "Grand Total"]],
    ["no amount and no dates", ["Note: rates as on booking", "", "7.1"]],
  ])("%s is passed over without a note", (_label, row) => {
    expect(read([row])).toEqual({ rows: [], skipped: [], missing: [], notes: [] });
  });

  test("a row holding the word total with a maturity date is still read", () => {
    expect(read([["TOTAL-1", "5000", "7", "01/04/2023", "01/04/2024"]]).rows).toHaveLength(1);
  });

  test("without the required columns nothing is read", () => {
    expect(readFdRows([["FD No", "Principal"], ["1", "5"]], 0, { account_no: 0, principal: 1 })).toEqual({
      rows: [],
      skipped: [],
      missing: ["rate", "start", "maturity"],
      notes: [],
    });
  });

  test("rates all below 1 are fractions; one rate above 1 keeps them as written", () => {
    const rows = [
      ["1", "5000", "0.071", "01/04/2023", "01/04/2024"],
      ["2", "5000", "0.0725", "01/04/2023", "01/04/2024"],
    ];
    const fractions = read(rows);
    expect(fractions.rows.map((row) => row.rate)).toEqual([7.1, 7.25]);
    expect(fractions.notes).toEqual(["Every rate in the file is below 1, so the rates were read as fractions (0.071 as 7.1%)."]);
    const mixed = read([...rows, ["3", "5000", "6.5", "01/04/2023", "01/04/2024"]]);
    expect(mixed.rows.map((row) => row.rate)).toEqual([0.071, 0.0725, 6.5]);
    expect(mixed.notes).toEqual([]);
  });
});

describe("bankFromText", () => {
  test.each([
    [[["HDFC BANK LTD"], ["FD No"]], 1, "list.csv", "HDFC Bank"],
    [[["Statement"], ["FD No"]], 1, "sbi_fd-list.xlsx", "State Bank of India"],
    [[["Bank of Baroda deposits"]], 1, "x.csv", "Bank of Baroda"],
    [[["Kotak"], ["ICICI"]], 0, "icici.csv", "ICICI Bank"],
    [[["Deposits"]], 1, "axisbank.csv", ""],
    [[["Deposits"]], 1, "my_axis.list.csv", "Axis Bank"],
  ])("%j above row %d, file %s: %j", (rows, headerRow, fileName, bank) => {
    expect(bankFromText(rows, headerRow, fileName)).toBe(bank);
  });
});

describe("the bank's deposit summary", () => {
  const lines = [
    "HDFC BANK",
    "Name : ASHA RAO",
    "Fixed Deposit Summary",
    "Sr. Account No. Branch Name CCY Principal Maturity Maturity Rate of Deposit",
    "Amount Amount Date Interest Start Date",
    "1 50300123456789 MG ROAD BANGALORE INR 1,00,000.00 1,07,250.00 15 Apr 7.25 15 Apr",
    "2025 2024",
    "2 50300987654321 KORAMANGALA INR 50,000.00 53,500.00 1 Jun 7.00 1 Jun",
    "Name: Not the holder",
  ];

  test.each([
    [lines, true],
    [lines.filter((line) => !line.startsWith("Sr.")), false],
    [lines.map((line) => line.replace("Fixed Deposit Summary", "Fixed Deposit Summary of account")), false],
    [[...Array.from({ length: 40 }, () => ""), ...lines], false],
  ])("isBankFdSummary %#", (text, is) => {
    expect(isBankFdSummary(text)).toBe(is);
  });

  test.each([
    ["2025 2024", ["15 Apr 2025", "15 Apr 2024"]],
    ["4TH BLOCK 2025 2024", ["15 Apr 2025", "15 Apr 2024"]],
    ["BANGALORE 560001 2025 2024", ["15 Apr 2025", "15 Apr 2024"]],
    ["2025 2024 CONTD", ["15 Apr", "15 Apr"]],
    ["BLOCK2025 2024", ["15 Apr", "15 Apr"]],
  ])("the line under a deposit %j gives its dates %j", (under, dates) => {
    const [, , deposit] = bankFdSummaryRows([...lines.slice(0, 6), under]);
    expect([deposit[5], deposit[7]]).toEqual(dates);
  });

  test("rows: the bank, the headings, each deposit with its years when they follow", () => {
    const rows = bankFdSummaryRows(lines);
    expect(rows).toEqual([
      ["HDFC Bank"],
      ["Account No.", "Name", "CCY", "Principal Amount", "Maturity Amount", "Maturity Date", "Rate of Interest", "Deposit Start Date"],
      ["50300123456789", "ASHA RAO", "INR", "1,00,000.00", "1,07,250.00", "15 Apr 2025", "7.25", "15 Apr 2024"],
      ["50300987654321", "ASHA RAO", "INR", "50,000.00", "53,500.00", "1 Jun", "7.00", "1 Jun"],
    ]);
    const header = findFdHeader(rows)!;
    expect(bankFromText(rows, header.headerRow, "summary.pdf")).toBe("HDFC Bank");
    const read = readFdRows(rows, header.headerRow, header.mapping);
    expect(read.rows).toEqual([
      { line: 2, account_no: "50300123456789", principal: 100000, rate: 7.25, start: "2024-04-15", maturity: "2025-04-15", maturity_value: 107250, holder: "ASHA RAO" },
    ]);
    expect(read.skipped).toEqual([expect.objectContaining({ line: 3, why: "no opening date" })]);
  });
});
