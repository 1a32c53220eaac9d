// Dividends and demergers: what was received, what is missing, and recording a demerger.
export { childInstrumentFor, dismissDemerger, dismissedDemergers, type ListingPrice, recordDemerger } from "./demergerRecording";
export {
  type Demerger,
  type DemergerEntitlement,
  demergerEntitlement,
  demergerKey,
  type DemergerRow,
  demergerRows,
  demergersFor,
  type EntitledLot,
  knownDemergers,
} from "./demergers";
export {
  type DividendReconciliation,
  type DividendRow,
  editedForNote,
  editedUnits,
  type MarketEvent,
  type MissingDividend,
  missingDividends,
  reconcileDividends,
  splitsRecorded,
  unitsBefore,
} from "./dividendReconcile";
export { dividendReceived, dividendsByFy, dividendsTotal, type DividendYear, isCashDividend } from "./dividends";
export { avgCostBefore, type CostPerUnit, costPerUnit, dividendYieldOnCost, trailingYieldOnCost } from "./yieldOnCost";
