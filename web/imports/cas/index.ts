export { importCas } from "./casImport";
export { instrumentForCasScheme } from "./casInstrument";
export { matchCasSips } from "./casSips";
export type { CasImportSummary, SipSuggestion } from "./casSummary";
export { symbolForIsin } from "./casSymbol";
