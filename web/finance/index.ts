export { toNumber } from "./toNumber";
export { type CashFlow, type TimedAmount, xirr, xnpv, xnpvDerivative } from "./xirr";
export { type DayCount, dayCountMethods, isDayCount, wholePeriods, yearFraction } from "./dayCount";
export { type Frequency, monthsPerStep, periodsPerYear } from "./frequency";
export { compoundValue, growthFactor } from "./compounding";
export { rdValue, type RecurringDeposit } from "./recurringDeposit";
export { rollForward } from "./rollForward";
export { defaultSchemeRates } from "./schemeRates";
export { emiFor } from "./emi";
export { goldValue } from "./gold";
export { scheduleDates } from "./scheduleDates";
export { annuityStatus, type AnnuityStatus } from "./annuity";
export { apyStatus } from "./apy";
export { bondValue, type BondValue } from "./bond";
export { matchAmfiScheme, parseSchemeName, schemeBaseWords, schemeNameStopwords, type SchemeName, type SchemeOption } from "./schemeName";
export { mergeNpsStatement, type NpsContribution, type NpsScheme, type NpsStatement } from "./npsStatement";
export { npsAllocation, type NpsAllocation } from "./npsAllocation";
export { npsFyContributions } from "./npsContributions";
export { type NpsPoint, npsValueModel } from "./npsValueModel";
export type { ValueModel } from "./valueModel";
export { fyOf } from "./fyOf";
export { type DepositTerm, fdDayCount, fdFromData, fdValue, fdValueOn } from "./fdValue";
export { fdPayouts } from "./fdPayouts";
export { fdNetPayouts, fdTdsTo, fdValueAfterTds, netOfTds, noTdsPolicy, nroTdsRatePct, tdsDates, tdsPolicy, type TdsPolicy } from "./tds";
export { type FdTerm, fdMaturityValue, fdTerms, fdTermValueOn } from "./fdTerms";
export { fdCashFlows, fdSummary, type FdSummary } from "./fdSummary";
export { correctFdTerm, undoFdRenewal } from "./fdCorrection";
export { maturityLadder, type MaturityLadder } from "./maturityLadder";
export { finiteOrZero } from "./finiteOrZero";
export { isLoanKind, type LoanKind, type LoanKindKey, loanKindOf, loanKinds, loanKindsByKey, type LoanPresets } from "./loanKinds";
export { type LoanChargeKind, loanChargeKinds, loanChargeLabels, loanChargesUntil } from "./loanCharges";
export { loanFields } from "./loanFields";
export { type LoanCharge, type LoanPayout, type LoanTerms, loanTerms, type Prepayment, type RateChange, type Repayment } from "./loanTerms";
export { monthsToClear, preEmiInterest, simpleInterestDays } from "./loanInterest";
export { isPaymentRow, type ScheduleRow, type ScheduleRowKind } from "./scheduleRow";
export { emiSchedule, type MonthlyExtra } from "./emiSchedule";
export { interestOnlySchedule } from "./interestOnlySchedule";
export { type ExtraPrepayment, type ExtraRateChange, gstOnInterestRate, loanSchedule, type LoanScheduleOptions } from "./loanSchedule";
export { loanEmiDue, loanOutstanding, loanPaymentsBetween, loanRateHistory, loanRateOn, type RateHistoryEntry } from "./loanQueries";
export { roughMonths } from "./roughMonths";
export { loanSummary, type LoanSummary } from "./loanSummary";
export { type LoanFyGroup, type LoanPeriodGroup, loanScheduleByFy, loanScheduleByPeriod, scheduleGrain, type ScheduleGrain } from "./loanScheduleGroups";
export { loanBalanceTrack, type LoanBalancePoint } from "./loanBalanceTrack";
export { compareWithSchedule, type RateSwitchComparison, type ScheduleComparison, simulatePrepayment, simulateRateSwitch } from "./loanWhatIf";
export { rateOnDate, type RepoChange, repoChangeSinceReset, type RepoRate, repoRateHistory } from "./repoRate";
export { educationInterestWindow, type EducationInterestWindow, loanTaxForFy, type LoanTaxYear } from "./loanTax";
export { foreclosureQuote, type ForeclosureQuote } from "./foreclosure";
export { type VehicleValue, vehicleValueNow } from "./vehicleValue";
export { educationLoanStatus, type EducationLoanStatus } from "./educationLoan";
export { costInflationIndex, costInflationIndexOn } from "./costInflationIndex";
export { fundTaxClasses, type TaxClass, taxCategoryPrefix, taxClassOf, type TaxedInstrument } from "./taxClass";
export { demergerInType, demergerOutType, isDemergerType } from "./transactionTypes";
export { type FifoResult, fifoLots, type LotInput, type OpenLot, type Sale } from "./fifoLots";
export { lotInputFromRow, type TransactionRow } from "./lotInput";
export { type GainHead, gainHeadLabels, gainTerm, type GainTerm, longTermFrom, newGainsRulesDate } from "./gainTerm";
export { gainOfLot, type GainRow, gainsOfSales, unrealisedGains, type UnrealisedGainRow } from "./gainOfLot";
export { capitalGainsTax, type CapitalGainsTax, type HeadTax } from "./capitalGainsTax";
export { slabRateEstimate } from "./slabRateEstimate";
export type { Bank, InterestMethod, RateCard, RateScheme, RateSlab, UserRateCard } from "./rateCardTypes";
export { addTenor, parseTenor, type Tenor, tenorLabel } from "./tenor";
export { bestSlabFor, slabCovers, slabLabel, slabReachesOneYear } from "./rateSlab";
export { rateSchemeFor } from "./rateScheme";
export { bankNameKey, matchBank } from "./bankMatch";
export { bankAliases, builtInBanks } from "./builtInBanks";
export { cardOn, cardUnconfirmed, latestCard, mergeRateCards } from "./rateCards";
export { bankInterestMethod, type BankInterestMethod, withBankDayCount } from "./bankDayCount";
export { type ElsewhereRate, type JudgedTerm, judgeTerm, rateTolerance, type TermJudgement, type TermVerdict } from "./judgeTerm";
export { compareWithRolling, type ComparedTerm, type RollingComparison, type RollingSkip, type RollingStrategy, rollingTenors } from "./rollingComparison";
export { renewalAdvice, type RenewalAdvice, type RenewalElsewhere, type RenewalOption, renewalOptions } from "./renewalAdvice";
export { loadUserRateCards, saveUserRateCards, userRateCardsSetting } from "./userRateCards";
export { type RateCards, rateCardsQueryKey, useRateCards } from "./useRateCards";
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
export { assetClasses } from "./assetClasses";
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
export { isTaxedAccount, pctOr } from "./assetDataReading";
export { nextDueDate } from "./nextDueDate";
export { withPostOfficeDefaults } from "./postOfficeDefaults";
export { bondType, fdType, rdType, savingsType, smallSavingType } from "./depositAssetTypes";
export { balanceAssetType, epfType, npsType, ppfType, ssyType } from "./balanceAssetTypes";
export { annuityType, apyType } from "./pensionAssetTypes";
export { goldType, otherAssetType, realEstateType, sgbType } from "./propertyAssetTypes";
export { healthType, lifeType, termType } from "./insuranceAssetTypes";
export { loanType } from "./loanAssetType";
export { assetCatalog, assetCatalogList, assetTypeOf, hasNomineeFlag, institutionField } from "./assetCatalog";
export { assetPagePath, categoryPages, categoryTitles } from "./assetCategories";
export {
  incomeAmountOn,
  incomeByMonth,
  incomeDates,
  incomeForMonth,
  incomeFrequencies,
  incomeFromRow,
  incomeKinds,
  incomeMeta,
  type IncomeRaise,
  type IncomeRecord,
  type IncomeRow,
  type MonthIncome,
  type MonthIncomeItem,
} from "./incomeRecord";
export type { DatedAmount, ExpandedItem, PropertyEntry, PropertyEntryData, PropertyInput, PropertySale, PropertyValuation } from "./propertyTypes";
export {
  isCapitalCostKind,
  isExitKind,
  isRunningCostKind,
  propertyCostKindLabels,
  propertyCostKinds,
  type PropertyCostGroup,
  propertyUses,
} from "./propertyCostKinds";
export { amountOf, expandPropertyEntries, isRecurringEntry, propertyEntryAmountOn, saleOf, skippedEntryMonths } from "./propertyEntries";
export { propertyValueOn } from "./propertyValue";
export { fyEndDate, fyStartDate } from "./financialYear";
export { rentReceipts } from "./rentReceipts";
export { loanBalanceOn, loanPaymentsWithin, loanStartDate } from "./propertyLoans";
export { propertyPosition, type PropertyPosition } from "./propertyPosition";
export {
  housePropertyInterestCap,
  housePropertyLossSetOffCap,
  housePropertyTax,
  type HousePropertyTax,
  letOutStandardDeduction,
  plotNotApplicable,
  type TaxRegime,
  underConstructionNotApplicable,
} from "./housePropertyTax";
export { propertyCapitalGain, type PropertyCapitalGain } from "./propertyCapitalGain";
export { propertyCapitalFlows, propertyFlows } from "./propertyFlows";
export { type NextRentRaise, nextRentRaise, rentRaisesFromEscalation, type RentStep, rentSteps } from "./rentEscalation";
export { monthlyRentNow, type RentOccupancy, rentOccupancy, rentPeriodsPerYear, type TenancySpan, type VacancyGap } from "./rentOccupancy";
export { type PropertyCarry, propertyCarryByFy, propertyMonthCarry, type PropertyYearCarry } from "./propertyCarry";
export { propertyYields, type PropertyYields } from "./propertyYields";
export { propertyInput } from "./propertyInput";
export { emptyPropertyParts, type LinkedLoan, loadPropertyParts, propertyEntryFromRow, type PropertyParts } from "./propertyParts";
export { loadPropertyDetail, loadPropertyList, type PropertyDetail, type PropertyListItem, usePropertyDetail, usePropertyList } from "./propertyQueries";
export { syncPropertySummary } from "./propertySummary";
export {
  addEntryChange,
  deletePropertyEntry,
  deletePropertyValue,
  endPropertyEntry,
  type PropertyEntryInput,
  recordPropertySale,
  savePropertyEntry,
  savePropertyValue,
  setEntryOverride,
  undoPropertySale,
} from "./propertyWrites";
export { addIncomeRaise, endIncome, type IncomeChange, type LinkableTable, linkToProperty, updateIncomeRow } from "./incomeWrites";
export { dividendReceived, dividendsByFy, dividendsTotal, type DividendYear, isCashDividend } from "./dividends";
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
export { avgCostBefore, costPerUnit, type CostPerUnit, dividendYieldOnCost, trailingYieldOnCost } from "./yieldOnCost";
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
export { childInstrumentFor, dismissDemerger, dismissedDemergers, type ListingPrice, recordDemerger } from "./demergerRecording";
export { type SipFrequency, sipFrequencyOptions, type SipPlan, type SipRow, type SipStatus, toSipPlan } from "./sipPlan";
export { dueSipInstalments, firstSipDate, nextSipInstalment, sipAmountOn, sipDates, type SipInstalment } from "./sipSchedule";
export { isRealPurchase, matchSipInstalments, type SipMatch, type SipPair, type SipPeriod, type SipPurchase } from "./sipMatching";
export { detectSipPattern, type SipPattern } from "./sipPattern";
export { deleteSipPlan, keepSipInstalment, loadSipPlans, saveSipPlan, setSipStatus, type SipPlanInput } from "./sipPlans";
export { generateSipInstalments, writeDueSipInstalments } from "./sipInstalments";
export { reconcileSipsWithCas, type SipReconciliation } from "./sipReconcile";
export { parseJsonObject } from "../shell/data";
export { debtFundPattern, instrumentBucket } from "./instrumentBucket";
export { type FxRow, fxRateAt, type HistoryMap, latestFxRates } from "./fxRates";
export { defaultGoldPremium, goldPremium, goldPricePerGram, gramsPerTroyOunce } from "./goldPricePerGram";
export type {
  AllocationSlice,
  DemergerSuggestion,
  FolioRow,
  ManualHolding,
  MemberNet,
  NetWorthChange,
  Portfolio,
  PortfolioData,
  PortfolioCheck,
  PortfolioEvent,
  PortfolioEventKind,
  PortfolioInstrument,
  PortfolioTotals,
  Position,
  PriceRow,
  RefreshIssues,
  SnapshotRow,
} from "./portfolioTypes";
export { loadPortfolioData } from "./loadPortfolioData";
export { computePortfolio } from "./computePortfolio";
export { type LoadedPortfolio, loadPortfolio } from "./loadPortfolio";
export { saveSnapshots } from "./saveSnapshots";
export { netWorthChange } from "./netWorthChange";
export { parseRefreshIssues } from "./refreshIssues";
export { dayChangeByBucket } from "./dayChangeByBucket";
export { tdsYearsByAsset } from "./tdsYearsByAsset";
export { positionKey } from "./marketPosition";
export { type AccountTitle, accountLabel, accountTitle, looksLikeAccountNumber, maskedAccount } from "./accountTitle";
export { interpolateSeries, seriesValueAt, type SeriesPoint } from "./seriesLookup";
export type { Track, TrackContext } from "./trackTypes";
export { fxLookupOrZero } from "./fxLookupOrZero";
export { positionTrack, type PositionTrackInput, type TrackTransaction } from "./positionTrack";
export { assetTrack, type AssetTrackInput, manualAssetTrack } from "./manualAssetTrack";
export { yearlyCreditModel } from "./yearlyCreditModel";
export { goldPriceModel } from "./goldPriceModel";
export { buildTracks } from "./buildTracks";
export { type HistoryRow, loadHistory } from "./loadHistory";
export { loadPortfolioTracks, type PortfolioTracks, usePortfolioTracks } from "./usePortfolioTracks";
export { growthBetween, type GrowthStats } from "./growthBetween";
export { addLoanFlows, type YearBasis, type YearGrowth, type YearGrowthWithLoans, yearlyGrowth } from "./yearlyGrowth";
export { monthEnd } from "./monthEnd";
export { type MonthEndPoint, monthEndSeries } from "./monthEndSeries";
export { tracksXirr } from "./tracksXirr";
export { type IncomeMonth, type MonthChange, monthlyChanges } from "./monthlyChanges";
export { monthEndPoints } from "./monthEndPoints";
export { type HistoryUpdate, updateMonthEndHistory } from "./monthEndHistory";
export { historyFailures, updateHistoryIfDue } from "./historyDue";
export { isSeniorInFy, taxLimits, tdsThresholdFor } from "./taxLimits";
export { type TaxSectionLabels, taxSectionLabels } from "./taxSectionLabels";
export { type InterestAsset, interestIncomeInFy } from "./interestIncome";
export { premiumsInFy } from "./premiums";
export { type TdsAsset, tdsLikelyYears } from "./tdsLikelyYears";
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
