// PDF.js reading real PDFs: the fixtures drawn by scripts/make-statement-fixtures.mjs.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, test, vi } from "vitest";
import { PdfPasswordError } from "./pdfPasswordError";
import { NOT_A_PDF, pdfTextLines } from "./pdfTextLines";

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
