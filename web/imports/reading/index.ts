// Reading statements into plain values: PDF text lines, CSV rows,
// consolidated account statements, pension statements and deposit lists.
// Nothing here touches the ledger.
export { parseCamsKfinCas } from "./camsKfinCas";
export { casFormatOf, NOT_A_CAS, parseCas } from "./casParse";
export { casDuplicateIndices, casRowsWithOpening, casSourceRef, HOLDING_DESCRIPTION, OPENING_DESCRIPTION } from "./casRows";
export { casInvestor, casPeriod, casSchemeName, casTxnType } from "./casText";
export type {
  CasFormat,
  CasInvestor,
  CasPeriod,
  CasScheme,
  CasSchemeKind,
  CasStatement,
  CasTransaction,
  CasTransactionType,
} from "./casTypes";
export { parseCsv } from "./csv";
export { cyrb53 } from "./cyrb53";
export { NO_HOLDINGS_WARNING, parseDepositoryCas, SNAPSHOT_WARNING } from "./depositoryCas";
export { duplicateIndices } from "./duplicateIndex";
export { bankFromText } from "./fdBank";
export { cleanHolder, parseDateCell, parseMoneyCell, parseRateCell } from "./fdCells";
export {
  type FdFieldKey,
  type FdHeader,
  fdHeaderPatterns,
  fdImportFields,
  type FdMapping,
  findFdHeader,
  headerSignature,
  likelyFdHeader,
  mapFdHeader,
  normaliseFdHeading,
} from "./fdHeader";
export { type FdDeposit, type FdReadResult, type FdSkippedRow, readFdRows } from "./fdRows";
export { bankFdSummaryRows, FD_SUMMARY_HEADINGS, isBankFdSummary } from "./fdSummaryPdf";
export { NO_SUMMARY_CSV, NO_SUMMARY_FIGURES, parseNpsCsv } from "./npsCsv";
export { NO_SUMMARY_PDF, parseNpsPdf } from "./npsPdf";
export { finishNpsStatement, isNpsStatement, NO_PRAN, NO_VALUATION_DATE, NOT_AN_NPS_STATEMENT, npsSchemeInfo } from "./npsStatement";
export type {
  NpsAssetClass,
  NpsStatement,
  NpsStatementContribution,
  NpsStatementDraft,
  NpsStatementScheme,
  NpsStatementWithdrawal,
  NpsTier,
} from "./npsTypes";
export { linesFromTextItems, type PositionedText } from "./pdfLines";
export { PdfPasswordError } from "./pdfPasswordError";
export { MOST_PAGES, NOT_A_PDF, pdfTextLines, tooManyPages, UNREADABLE_PDF } from "./pdfTextLines";
export { parseSignedNumber } from "./signedNumber";
export { linesOfPages, type StatementLines } from "./statementLines";
export { LONG_DATE, longDate, parseRupees } from "./statementText";
