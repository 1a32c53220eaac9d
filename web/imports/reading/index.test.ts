// The folder's contract: every reader under its name, importable in plain
// Node (PDF.js loads only when a PDF is read).
import { expect, test } from "vitest";
import * as reading from "../index";

test.each([
  "pdfTextLines", "PdfPasswordError", "parseCsv",
  "parseCas", "casFormatOf", "parseCamsKfinCas", "parseDepositoryCas", "casInvestor", "casPeriod", "casSchemeName", "casTxnType", "parseSignedNumber",
  "cyrb53", "casSourceRef", "casRowsWithOpening",
  "isNpsStatement", "parseNpsCsv", "parseNpsPdf", "finishNpsStatement", "npsSchemeInfo", "parseRupees", "longDate",
  "findFdHeader", "mapFdHeader", "fdHeaderPatterns", "readFdRows", "bankFromText", "isBankFdSummary", "bankFdSummaryRows",
  "parseMoneyCell", "parseDateCell", "parseRateCell", "cleanHolder", "fdImportFields", "headerSignature",
])("%s", (name) => {
  expect(reading).toHaveProperty(name);
});

test("reading a statement's lines needs no PDF.js", () => {
  expect(reading.parseCas(["Folio No: 1", "X Fund ISIN: INF179K01608"]).schemes).toHaveLength(1);
});
