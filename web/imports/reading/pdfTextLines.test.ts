// PDF.js reading real PDFs: the fixtures drawn by scripts/make-statement-fixtures.mjs.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, test, vi } from "vitest";
import { textPdf } from "../../testing/textPdf";
import { PdfPasswordError } from "./pdfPasswordError";
import { MOST_PAGES, NOT_A_PDF, pdfTextLines, tooManyPages, UNREADABLE_PDF } from "./pdfTextLines";

vi.mock("pdfjs-dist", () => import("pdfjs-dist/legacy/build/pdf.mjs"));

const fixture = (name: string) => new Uint8Array(readFileSync(fileURLToPath(new URL(`../fixtures/${name}`, import.meta.url))));

describe("locked PDFs", () => {
  test.each([
    { label: "no password", password: undefined, wrong: false, message: "This PDF needs a password." },
    { label: "an empty password counts as none", password: "", wrong: false, message: "This PDF needs a password." },
    { label: "a wrong password", password: "abcde1234f", wrong: true, message: "That password didn't open the PDF." },
  ])("$label", async ({ password, wrong, message }) => {
    const failure = await pdfTextLines(fixture("cas-nsdl-2024-02.pdf"), password).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(PdfPasswordError);
    expect(failure).toMatchObject({ wrong, message });
  });

  test("the right password opens it; the caller's bytes stay usable", async () => {
    const bytes = fixture("cas-nsdl-2024-02.pdf");
    const lines = await pdfTextLines(bytes, "ABCDE1234F");
    expect(lines.slice(0, 2)).toEqual(["NSDL Consolidated Account Statement", "Statement for the period from 01-Feb-2024 to 29-Feb-2024"]);
    expect(await pdfTextLines(bytes.buffer as ArrayBuffer, "ABCDE1234F")).toEqual(lines);
  });
});

test("lines run top to bottom over every page, items a point off their row joined by x, the rupee sign kept", async () => {
  const lines = await pdfTextLines(fixture("nps-tier1.pdf"));
  expect(lines).toContain("₹ 10,00,000.00 3 ₹ 7,50,000.00 ₹ 0.00 ₹ 2,50,000.00 ₹ 1,234.56");
  expect(lines.indexOf("NPS Transaction Statement")).toBe(0);
  expect(lines.indexOf("Contribution/Redemption Details")).toBeGreaterThan(lines.indexOf("Investment Summary"));
  const cas = await pdfTextLines(fixture("cas-cams-kfin.pdf"), "asha@2024");
  expect(cas).toContain("05-Apr-2023 Purchase - Systematic Investment 5,000.00 100.000 50.0000 100.000");
  expect(cas).not.toContain("");
});

// A statement's pages as PDF.js meets them: each page a heading, then rows
// whose cells are items of their own, the units a point below their row.
const statementPages = (count: number) =>
  textPdf(
    Array.from({ length: count }, (_, page) => [
      { x: 40, y: 800, text: `Page ${page + 1} heading` },
      ...Array.from({ length: 5 }, (_, row) => [
        { x: 40, y: 780 - row * 12, text: `0${row + 1}-Apr-2023` },
        { x: 300, y: 780 - row * 12, text: `${page + 1},00${row}.00` },
        { x: 370, y: 779 - row * 12, text: `${row}.500` },
      ]).flat(),
    ]),
  );

describe("pages shared among workers", () => {
  test.each([1, 2, 4])("%i worker(s) give every line in page order", async (workers) => {
    const lines = await pdfTextLines(new Uint8Array(statementPages(40)), undefined, { workers });
    expect(lines).toHaveLength(40 * 6);
    expect(lines.pageStarts).toEqual(Array.from({ length: 40 }, (_, page) => page * 6));
    expect(lines.slice(0, 3)).toEqual(["Page 1 heading", "01-Apr-2023 1,000.00 0.500", "02-Apr-2023 1,001.00 1.500"]);
    expect(lines.pageStarts!.map((start) => lines[start])).toEqual(Array.from({ length: 40 }, (_, page) => `Page ${page + 1} heading`));
  });

  test("a locked PDF opens on every worker with its password", async () => {
    const one = await pdfTextLines(fixture("cas-cams-kfin.pdf"), "asha@2024", { workers: 1 });
    expect(await pdfTextLines(fixture("cas-cams-kfin.pdf"), "asha@2024", { workers: 4 })).toEqual(one);
  });
});

describe("reads that stop", () => {
  test("past the page limit, before any page is read", async () => {
    await expect(pdfTextLines(new Uint8Array(textPdf(Array.from({ length: MOST_PAGES + 1 }, () => []))))).rejects.toThrow(tooManyPages(MOST_PAGES + 1));
    expect(tooManyPages(20000)).toBe(
      "This PDF has 20,000 pages, more than any statement (up to 1,000 are read). Check that it is the statement you downloaded.",
    );
  });

  test("a cancelled read rejects with the cancel's reason, however far it got", async () => {
    const reason = new DOMException("The import page moved on", "AbortError");
    const before = new AbortController();
    before.abort(reason);
    await expect(pdfTextLines(new Uint8Array(statementPages(3)), undefined, { signal: before.signal })).rejects.toBe(reason);
    const during = new AbortController();
    const reading = pdfTextLines(new Uint8Array(statementPages(200)), undefined, { signal: during.signal, workers: 2 });
    during.abort(reason);
    await expect(reading).rejects.toBe(reason);
    // The workers are free again for the next statement.
    expect(await pdfTextLines(new Uint8Array(statementPages(2)))).toHaveLength(12);
  });

  test("a PDF that breaks PDF.js's parser is told in the app's words", async () => {
    const nested = `${"[".repeat(100_000)}${"]".repeat(100_000)}`;
    const pdf = [
      "%PDF-1.4",
      "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj",
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj",
      `3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /X ${nested} >> >> endobj`,
      "trailer << /Root 1 0 R >>",
      "%%EOF",
    ].join("\n");
    await expect(pdfTextLines(new TextEncoder().encode(pdf))).rejects.toThrow(UNREADABLE_PDF);
  });
});

test.each([
  ["a CSV", new TextEncoder().encode("Date,Amount\n05-Apr-2023,5000\n")],
  ["a zip archive", new Uint8Array([0x50, 0x4b, 0x03, 0x04, ...new Array(60).fill(0)])],
  ["no bytes", new Uint8Array()],
])("%s is not a readable PDF, in the app's own words", async (_label, bytes) => {
  await expect(pdfTextLines(bytes)).rejects.toThrow(NOT_A_PDF);
});

test("each page's first line is known", async () => {
  const lines = await pdfTextLines(fixture("nps-tier1.pdf"));
  expect(lines.pageStarts).toHaveLength(3);
  expect(lines.pageStarts!.map((start) => lines[start])).toEqual(["NPS Transaction Statement", "NPS Transaction Statement", "NPS Transaction Statement"]);
});
