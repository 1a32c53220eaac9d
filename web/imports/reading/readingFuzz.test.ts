// Hostile input: statements come from outside. Random and damaged input may
// only ever end in the readers' own error texts, and whatever is read holds
// real dates and finite numbers.
import { readdirSync, readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, test, vi } from "vitest";
import { casRowsWithOpening } from "./casRows";
import { NOT_A_CAS, parseCas } from "./casParse";
import type { CasStatement } from "./casTypes";
import { parseCsv } from "./csv";
import { bankFromText } from "./fdBank";
import { findFdHeader } from "./fdHeader";
import { readFdRows } from "./fdRows";
import { bankFdSummaryRows, isBankFdSummary } from "./fdSummaryPdf";
import { NO_SUMMARY_CSV, NO_SUMMARY_FIGURES, parseNpsCsv } from "./npsCsv";
import { NO_SUMMARY_PDF, parseNpsPdf } from "./npsPdf";
import { NO_PRAN, NO_VALUATION_DATE, NOT_AN_NPS_STATEMENT } from "./npsStatement";
import { pdfTextLines } from "./pdfTextLines";

vi.mock("pdfjs-dist", () => import("pdfjs-dist/legacy/build/pdf.mjs"));

// A fixed seed keeps every run's input the same, so a failure can be replayed.
function random(seed: number) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const words = [
  "Folio No:", "ISIN:", "INF846K01DP8", "INE002A01018", "Registrar :", "Nominee 1:", "Opening Unit Balance:", "Closing Unit Balance:",
  "NAV on 29-Mar-2024: INR", "Cost Value:", "Market Value on 29-Mar-2024: INR", "05-Apr-2023", "31-Feb-2023", "99-Xyz-2023",
  "1,234.50", "(312.456)", "-12.5", "0.000", "10", "Bonus", "IDCW Paid", "Switch", "Redemption", "NSDL", "CDSL",
  "Consolidated Account Statement", "Mutual Fund Folios", "(F)", "Equity Shares", "PAN: ABCDE1234F", "Email Id : a@b.in", "ASHA RAO",
  "NPS Transaction Statement", "PRAN", "110012345678", "Investment Summary", "₹", "₹ 1,000.00", "as on", "March 31, 2024", "to",
  "Investment Details - Scheme Wise Summary", "NPS TRUST", "SCHEME E - TIER I", "Contribution/Redemption Details", "By", "POP",
  "Transaction Details", "Fixed Deposit Summary", "Sr. Account No. Branch Name CCY Principal Maturity Maturity Rate of Deposit",
  "Name : X", "2024 2025", "%", "(", ")", "", " ", "\u0000", "\ufffd",
  "Page 1 of 2", "GROWTH", "7.18%", "GS 2033", "Government Securities", "Corporate Bonds", "INE296A07SE7", "(Advisor:", "ISIN",
  "Date Transaction", "Switch-In - From", "4TH BLOCK", "DP ID :",
];

function randomLine(next: () => number): string {
  const count = Math.floor(next() * 8);
  return Array.from({ length: count }, () =>
    next() < 0.8 ? words[Math.floor(next() * words.length)] : String.fromCharCode(Math.floor(next() * 0x3000)),
  ).join(next() < 0.5 ? " " : "  ");
}

function randomLines(next: () => number): string[] {
  return Array.from({ length: Math.floor(next() * 120) }, () => randomLine(next));
}

const isoDate = /^\d{4}-\d{2}-\d{2}$/;

function checkCas(statement: CasStatement) {
  for (const scheme of statement.schemes) {
    expect(scheme.isin).toMatch(/^IN[A-Z0-9]{10}$/);
    expect(Number.isFinite(scheme.openingUnits) && Number.isFinite(scheme.closingUnits)).toBe(true);
    for (const row of casRowsWithOpening(scheme, statement.period.from)) {
      expect(row.date).toMatch(isoDate);
      expect([row.amount, row.units].every(Number.isFinite)).toBe(true);
    }
  }
}

/** Runs a reader, letting through only the error texts it documents. */
function expectOnly<T>(read: () => T, messages: string[]): T | undefined {
  try {
    return read();
  } catch (error) {
    expect(messages).toContain((error as Error).message);
    return undefined;
  }
}

const npsPdfMessages = [NOT_AN_NPS_STATEMENT, NO_PRAN, NO_SUMMARY_PDF, NO_VALUATION_DATE];
const npsCsvMessages = [NOT_AN_NPS_STATEMENT, NO_PRAN, NO_SUMMARY_CSV, NO_VALUATION_DATE, NO_SUMMARY_FIGURES];

function readEverything(lines: string[], rows: string[][]) {
  const cas = expectOnly(() => parseCas(lines), [NOT_A_CAS]);
  if (cas) checkCas(cas);
  const nps = expectOnly(() => parseNpsPdf(lines), npsPdfMessages);
  for (const c of nps?.contributions ?? []) expect(c.date).toMatch(isoDate);
  expectOnly(() => parseNpsCsv(rows), npsCsvMessages);
  for (const table of [rows, isBankFdSummary(lines) ? bankFdSummaryRows(lines) : []]) {
    const header = findFdHeader(table);
    if (!header) continue;
    bankFromText(table, header.headerRow, "file.csv");
    for (const deposit of readFdRows(table, header.headerRow, header.mapping).rows) {
      expect(deposit.maturity > deposit.start).toBe(true);
      expect(deposit.principal).toBeGreaterThan(0);
    }
  }
}

describe("random text", () => {
  test.each(Array.from({ length: 25 }, (_, i) => i + 1))("seed %d", (seed) => {
    const next = random(seed);
    for (let round = 0; round < 40; round++) {
      const lines = randomLines(next);
      const csv = lines.map((line) => line.replace(/ {2}/g, ",")).join(next() < 0.5 ? "\n" : "\r\n");
      readEverything(lines, parseCsv(csv));
    }
  });
});

const folder = fileURLToPath(new URL("../fixtures/", import.meta.url));
const pdfs = readdirSync(folder).filter((name) => name.endsWith(".pdf"));

describe("damaged PDFs", () => {
  test.each(pdfs)("%s cut short and with bytes changed", async (name) => {
    const bytes = new Uint8Array(readFileSync(folder + name));
    const { password } = JSON.parse(readFileSync(`${folder}${name}.json`, "utf8")) as { password?: string };
    const next = random(bytes.length);
    const damaged = [0.1, 0.5, 0.9, 0.99].map((share) => bytes.slice(0, Math.floor(bytes.length * share)));
    for (let i = 0; i < 4; i++) {
      const copy = bytes.slice();
      for (let j = 0; j < 20; j++) copy[Math.floor(next() * copy.length)] = Math.floor(next() * 256);
      damaged.push(copy);
    }
    for (const input of damaged) {
      const lines = await pdfTextLines(input, password).catch((error: unknown) => {
        expect(error).toBeInstanceOf(Error);
        return null;
      });
      if (lines) readEverything(lines, lines.map((line) => line.split(" ")));
    }
  });
});

test("random bytes are refused by PDF.js, not read", async () => {
  const next = random(7);
  for (let i = 0; i < 10; i++) {
    const bytes = Uint8Array.from({ length: 1 + Math.floor(next() * 4000) }, () => Math.floor(next() * 256));
    await expect(pdfTextLines(bytes)).rejects.toBeInstanceOf(Error);
  }
});
