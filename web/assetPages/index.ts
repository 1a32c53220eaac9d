// The asset pages: category pages, the asset form and the asset detail pages.
export { AssetDetailPage } from "./AssetDetailPage";
export { AssetDetailView } from "./AssetDetailView";
export { AssetFieldInput } from "./AssetFieldInput";
export { AssetFormDialog, type AssetFormDialogProps } from "./AssetFormDialog";
export { type AssetPage, type AssetPageContext } from "./assetPageContext";
export { assetRowFields, formatFieldValue, parseAssetData } from "./assetRecord";
export { CategoryPage, type ListedCategory } from "./CategoryPage";
export { CloseAssetDialog } from "./CloseAssetDialog";
export { HoldingsTable, type HoldingsTableProps, type TableColumn } from "./HoldingsTable";
export { filterAssetRows } from "./filterAssetRows";
export { FixedIncomePage } from "./deposits";
export { insuranceKpis } from "./detailFigures";
export { LoanPage } from "./loans";
export { NpsAccountPage } from "./NpsAccountPage";
export { PropertyDetailPage, PropertyDocuments, type PropertyDocumentsProps, useAssetDocuments } from "./property";
export { PropertySelect } from "./PropertySelect";
export { formatTimeLeft } from "./timeLeft";
