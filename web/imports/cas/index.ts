export { importCas } from "./casImport";
export { instrumentForCasScheme } from "./casInstrument";
export { openingAgainstLedger } from "./casOpening";
export { matchCasSips } from "./casSips";
export type { CasImportSummary, SipSuggestion } from "./casSummary";
export { symbolForIsin } from "./casSymbol";
