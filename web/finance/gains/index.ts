// Capital gains: tax classes, FIFO lots, holding terms, cost inflation and the tax on gains.
export { type CapitalGainsTax, capitalGainsTax, cessRate, type HeadTax, type TaxRelief, type YearIncome } from "./capitalGainsTax";
export { costInflationIndex, costInflationIndexOn } from "./costInflationIndex";
export { fifoLots, type FifoResult, type LotInput, type MovedLots, type OpenLot, type Sale } from "./fifoLots";
export { gainOfLot, type GainRow, gainsOfSales, type UnrealisedGainRow, unrealisedGains } from "./gainOfLot";
export { type GainHead, gainHeadLabels, type GainTerm, gainTerm, longTermFrom, newGainsRulesDate } from "./gainTerm";
export { lotInputFromRow, type TransactionRow } from "./lotInput";
export { basicExemption, incomeAfterStandardDeduction } from "./newRegime";
export { slabRateEstimate } from "./slabRateEstimate";
export { fundTaxClasses, taxCategoryPrefix, type TaxClass, taxClassOf, type TaxedInstrument } from "./taxClass";
export { withoutReversedRows } from "./reversedRows";
export {
  demergerInType,
  demergerOutType,
  isCarriedInType,
  isCarriedOutType,
  isDemergerType,
  mergerInType,
  mergerOutType,
  movesCostOnly,
  transmissionInType,
  transmissionOutType,
} from "./transactionTypes";
