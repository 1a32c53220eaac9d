// Loans: their terms, schedules, charges, tax and what-if analyses.
export { type EducationLoanStatus, educationLoanStatus } from "./educationLoan";
export { emiSchedule, type MonthlyExtra } from "./emiSchedule";
export { type ForeclosureQuote, foreclosureQuote } from "./foreclosure";
export { interestOnlySchedule } from "./interestOnlySchedule";
export { type LoanBalancePoint, loanBalanceTrack } from "./loanBalanceTrack";
export { type LoanChargeKind, loanChargeKinds, loanChargeLabels, loanChargesUntil } from "./loanCharges";
export { monthsToClear, preEmiInterest, simpleInterestDays } from "./loanInterest";
export { isLoanKind, type LoanKind, type LoanKindKey, loanKindOf, loanKinds, loanKindsByKey, type LoanPresets } from "./loanKinds";
export { loanEmiDue, loanOutstanding, loanPaymentsBetween, loanRateHistory, loanRateOn, type RateHistoryEntry } from "./loanQueries";
export { type ExtraPrepayment, type ExtraRateChange, gstOnInterestRate, loanSchedule, type LoanScheduleOptions } from "./loanSchedule";
export {
  type LoanFyGroup,
  type LoanPeriodGroup,
  loanScheduleByFy,
  loanScheduleByPeriod,
  type ScheduleGrain,
  scheduleGrain,
} from "./loanScheduleGroups";
export { type LoanSummary, loanSummary } from "./loanSummary";
export { type EducationInterestWindow, educationInterestWindow, loanTaxForFy, type LoanTaxYear } from "./loanTax";
export { type LoanCharge, type LoanPayout, type LoanTerms, loanTerms, type Prepayment, type RateChange, type Repayment } from "./loanTerms";
export { compareWithSchedule, type RateSwitchComparison, type ScheduleComparison, simulatePrepayment, simulateRateSwitch } from "./loanWhatIf";
export { rateOnDate, type RepoChange, repoChangeSinceReset, type RepoRate, repoRateHistory } from "./repoRate";
export { isPaymentRow, paidFromBank, type ScheduleRow, type ScheduleRowKind } from "./scheduleRow";
export { type VehicleValue, vehicleValueNow } from "./vehicleValue";
