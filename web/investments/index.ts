// The investments and holding pages, and the dialogs other pages open.
export { InvestmentsPage } from "./InvestmentsPage";
export { AddInvestmentDialog } from "./AddInvestmentDialog";
export { TransactionDialog, type SavedKind, type TransactionDialogProps } from "./TransactionDialog";
export { PriceOnDateHint, type PriceOnDateHintProps } from "./PriceOnDateHint";
export { usePriceLookup, type PriceLookup } from "./usePriceLookup";
export { groupByFy, type FyGroup } from "./fyGroups";
export { HoldingPage } from "./HoldingPage";
export { HoldingDetail, type HoldingDetailProps } from "./HoldingDetail";
export { SetPriceDialog, type SetPriceDialogProps } from "./SetPriceDialog";
export { AmfiLinkDialog, type AmfiLinkDialogProps } from "./AmfiLinkDialog";
export { NewCodeDialog, type NewCodeDialogProps } from "./NewCodeDialog";
export { SymbolChangeNote } from "./SymbolChangeNote";
export { NoPriceNote, type NoPriceNoteProps } from "./NoPriceNote";
export { TransactionsTable, type TransactionsTableProps } from "./TransactionsTable";
export { ExpandAllYears, FyGroupRows, type FyGroupRowsProps } from "./FyGroupRows";
export { useYearExpansion, type YearExpansion } from "./useYearExpansion";
export { PathNotTakenDialog, type PathNotTakenDialogProps, type PathStart } from "./panels";
