// Reading statements into plain values: PDF text lines, CSV rows,
// consolidated account statements, pension statements and deposit lists.
// Nothing here touches the ledger.
export { parseCamsKfinCas } from "./camsKfinCas";
export { casFormatOf, NOT_A_CAS, parseCas } from "./casParse";
export { casDuplicateIndices, casRowsWithOpening, casSourceRef } from "./casRows";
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
export { parseDepositoryCas } from "./depositoryCas";
export { duplicateIndices } from "./duplicateIndex";
export { parseSignedNumber } from "./signedNumber";
