export * from "./reading";
export * from "./cas";
export * from "./fd";
export * from "./nps";
export { ACCEPTED_FILES, readImportFile, recentImports, tryFdList, type ImportRead, type ImportRow } from "./importFile";
export { FdImportPreview } from "./FdImportPreview";
export { ImportDone } from "./ImportDone";
export { ImportPage } from "./ImportPage";
export { NpsImportPreview } from "./NpsImportPreview";
