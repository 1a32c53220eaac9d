export { npsAccountFor, npsMemberFor } from "./npsAccount";
export { engineNpsStatement } from "./npsEngineStatement";
export { importNps, loadNpsAssets, type NpsImportResult, type NpsImportTarget, npsImportTarget } from "./npsImport";
