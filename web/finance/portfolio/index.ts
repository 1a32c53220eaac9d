// The portfolio: loading the ledger, valuing holdings, the totals, events and completeness checks.
export { accountLabel, type AccountTitle, accountTitle, looksLikeAccountNumber, maskedAccount } from "./accountTitle";
export { computePortfolio } from "./computePortfolio";
export { dayChangeByBucket } from "./dayChangeByBucket";
export { fxLookupOrZero } from "./fxLookupOrZero";
export { fxRateAt, type FxRow, type HistoryMap, latestFxRates } from "./fxRates";
export { holdingData } from "./holdingData";
export { type HistoryRow, loadHistory } from "./loadHistory";
export { type LoadedPortfolio, loadPortfolio, readPortfolioLedger } from "./loadPortfolio";
export { loadPortfolioData } from "./loadPortfolioData";
export { positionKey } from "./marketPosition";
export { netWorthChange } from "./netWorthChange";
export type {
  AllocationSlice,
  DemergerSuggestion,
  FolioRow,
  ManualHolding,
  MemberNet,
  NetWorthChange,
  Portfolio,
  PortfolioCheck,
  PortfolioData,
  PortfolioEvent,
  PortfolioEventKind,
  PortfolioInstrument,
  PortfolioTotals,
  Position,
  PriceRow,
  RefreshIssues,
  SnapshotRow,
} from "./portfolioTypes";
export { parseRefreshIssues } from "./refreshIssues";
export { saveSnapshots } from "./saveSnapshots";
export { schemeRatesFromSettings } from "./schemeRateSettings";
export { tdsYearsByAsset } from "./tdsYearsByAsset";
export { transactionGroups } from "./transactionGroups";
