export { fdDataFromRow, fdName } from "./fdData";
export { type FdImportCounts, importFdRows, loadFdAssets } from "./fdImport";
export { rememberFdMapping, type RememberedFdMapping, savedFdMapping } from "./fdMappings";
export { type FdMatch, type FdMatchKind, fdMatchLabels, isImportable, matchFdRow } from "./fdMatch";
