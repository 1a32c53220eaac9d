// Property: its entries, value, rent, carry, yields and gains, and reading and writing its records.
export {
  housePropertyInterestCap,
  housePropertyLossSetOffCap,
  type HousePropertyTax,
  housePropertyTax,
  letOutStandardDeduction,
  plotNotApplicable,
  type TaxRegime,
  underConstructionNotApplicable,
} from "./housePropertyTax";
export { type PropertyCapitalGain, propertyCapitalGain } from "./propertyCapitalGain";
export { type PropertyCarry, propertyCarryByFy, propertyMonthCarry, type PropertyYearCarry } from "./propertyCarry";
export {
  isCapitalCostKind,
  isExitKind,
  isRunningCostKind,
  type PropertyCostGroup,
  propertyCostKindLabels,
  propertyCostKinds,
  propertyUseLabel,
  propertyUses,
} from "./propertyCostKinds";
export { amountOf, expandPropertyEntries, isRecurringEntry, propertyEntryAmountOn, saleOf, skippedEntryMonths } from "./propertyEntries";
export { propertyCapitalFlows, propertyFlows } from "./propertyFlows";
export { propertyInput } from "./propertyInput";
export { loanBalanceOn, loanPaymentsWithin, loanStartDate } from "./propertyLoans";
export { emptyPropertyParts, type LinkedLoan, loadPropertyParts, propertyEntryFromRow, type PropertyParts } from "./propertyParts";
export { type PropertyPosition, propertyPosition } from "./propertyPosition";
export {
  loadPropertyDetail,
  loadPropertyList,
  type PropertyDetail,
  type PropertyListItem,
  usePropertyDetail,
  usePropertyList,
} from "./propertyQueries";
export { syncPropertySummary } from "./propertySummary";
export type { DatedAmount, ExpandedItem, PropertyEntry, PropertyEntryData, PropertyInput, PropertySale, PropertyValuation } from "./propertyTypes";
export { propertyValueOn } from "./propertyValue";
export {
  addEntryChange,
  deletePropertyEntry,
  deletePropertyValue,
  endPropertyEntry,
  type PropertyEntryInput,
  recordPropertySale,
  editPropertyEntry,
  editPropertyValue,
  savePropertyEntry,
  savePropertyValue,
  setEntryOverride,
  undoPropertySale,
} from "./propertyWrites";
export { type PropertyYields, propertyYields } from "./propertyYields";
export { type NextRentRaise, nextRentRaise, rentRaisesFromEscalation, type RentStep, rentSteps } from "./rentEscalation";
export { monthlyRentNow, type RentOccupancy, rentOccupancy, rentPeriodsPerYear, type TenancySpan, type VacancyGap } from "./rentOccupancy";
export { rentReceipts } from "./rentReceipts";
