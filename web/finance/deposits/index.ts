// Fixed deposits: their terms and renewals, payouts, TDS and the maturity ladder.
export { correctFdTerm, undoFdRenewal } from "./fdCorrection";
export { fdPayouts } from "./fdPayouts";
export { fdCashFlows, type FdSummary, fdSummary } from "./fdSummary";
export { fdMaturityValue, type FdTerm, fdTerms, fdTermValueOn } from "./fdTerms";
export { type DepositTerm, fdDayCount, fdFromData, fdValue, fdValueOn } from "./fdValue";
export { type MaturityLadder, maturityLadder } from "./maturityLadder";
export { withPostOfficeDefaults } from "./postOfficeDefaults";
export { fdNetPayouts, fdTdsTo, fdValueAfterTds, netOfTds, noTdsPolicy, nroTdsRatePct, tdsDates, type TdsPolicy, tdsPolicy } from "./tds";
