export { importCas } from "./casImport";
export type { CasImportSummary, SipSuggestion } from "./casSummary";
export { symbolForIsin } from "./casSymbol";
