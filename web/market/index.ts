// Market data and price sync: the page's jobs that keep prices, NAVs,
// exchange rates, gold, dividends, trading codes and the market strip fresh.
export { refreshPrices, runPriceRefresh, type PriceRefreshOptions } from "./priceRefresh";
export type { PriceRefreshResult } from "./refreshTally";
export { AMFI_SYNC_INTERVAL_MS, syncAmfi } from "./amfiSync";
export { amfiCodeForName } from "./amfiCodeForName";
export { fixEntitlementSymbols } from "./entitlementSymbols";
export { backfillAmfiPrevClose, PREV_CLOSE_WINDOW_DAYS } from "./amfiPrevClose";
export {
  followSymbolChanges,
  nseCodeOf,
  symbolSwitchFor,
  tidyCompanyName,
  type SwitchVia,
  type SymbolSwitch,
} from "./symbolChanges";
export { instrumentData, lastSymbolChange, type InstrumentData, type SymbolHistoryEntry } from "./instrumentData";
export { fetchNseLists, type NseLists } from "./nseLists";
export { switchRenamedSymbols, type SymbolSwitchRecord } from "./renamedSymbols";
export { setSymbolManually, symbolSwitchStatement, undoSymbolSwitch } from "./symbolSwitches";
export { DIVIDEND_SYNC_INTERVAL_MS, dismissedDividends, syncDividends, syncHoldingDividends } from "./dividendSync";
export {
  changeRatio,
  indicatorBaseDates,
  indicatorRow,
  indicatorRows,
  marketIndicators,
  marketIndicatorsKey,
  marketStripHiddenKey,
  monthEndDate,
  parseMarketIndicators,
  type IndicatorBases,
  type IndicatorRow,
  type MarketIndicator,
  type StoredIndicators,
  type StoredQuote,
} from "./marketIndicators";
export { refreshMarketIndicators } from "./marketIndicatorsRefresh";
export { searchMfSchemes, type MfSchemeHit } from "./mfSchemeSearch";
