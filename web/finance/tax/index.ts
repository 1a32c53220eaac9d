// The tax year: limits, interest income, premiums, likely TDS years and the planner.
export { type InterestAsset, interestIncomeInFy } from "./interestIncome";
export { premiumsInFy } from "./premiums";
export { isSeniorInFy, taxLimits, tdsThresholdFor } from "./taxLimits";
export {
  type ElssPurchase,
  type InterestPool,
  type TaxHolding,
  type TaxItemSource,
  type TaxPlan,
  taxPlanner,
  type TaxPlannerInputs,
  type TaxPlannerItem,
  type TaxProperty,
  type TaxSection,
} from "./taxPlanner";
export { type TaxSectionLabels, taxSectionLabels } from "./taxSectionLabels";
export { type TdsAsset, tdsLikelyYears } from "./tdsLikelyYears";
