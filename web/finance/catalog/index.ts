// The asset catalog: every asset type with its fields, classes and category pages.
export { assetCatalog, assetCatalogList, assetTypeOf, hasNomineeFlag, institutionField } from "./assetCatalog";
export type {
  AssetCategory,
  AssetClassKey,
  AssetField,
  AssetType,
  AssetValue,
  CloseTexts,
  DueItem,
  FieldKind,
  FieldOption,
  InstitutionField,
  SchemeRateKey,
  ValuationContext,
} from "./assetCatalogTypes";
export { assetPagePath, categoryPages, categoryTitles } from "./assetCategories";
export { assetClasses } from "./assetClasses";
export { isTaxedAccount, pctOr } from "./assetDataReading";
export {
  accountKindOptions,
  closeTexts,
  compoundingOptions,
  dayCountOptions,
  frequencyOptions,
  issuerOptions,
  karatOptions,
  payoutOptions,
  recurringFrequencyOptions,
  tdsFromOptions,
  tdsTimingOptions,
  wordOptions,
  yesNoOptions,
} from "./assetFieldOptions";
export { balanceAssetType, epfType, npsType, ppfType, ssyType } from "./balanceAssetTypes";
export { bondType, fdType, rdType, savingsType, smallSavingType } from "./depositAssetTypes";
export { debtFundPattern, instrumentBucket } from "./instrumentBucket";
export { healthType, lifeType, termType } from "./insuranceAssetTypes";
export { loanType } from "./loanAssetType";
export { loanFields } from "./loanFields";
export { nextDueDate } from "./nextDueDate";
export { annuityType, apyType } from "./pensionAssetTypes";
export { goldType, otherAssetType, realEstateType, sgbType } from "./propertyAssetTypes";
