// Systematic investment plans: their schedules, matching to purchases and the instalments written.
export { generateSipInstalments, generateSipInstalmentsAfterSave, saveSipPlanWithInstalments, writeDueSipInstalments } from "./sipInstalments";
export { isRealPurchase, matchSipInstalments, type SipMatch, type SipPair, type SipPeriod, type SipPurchase } from "./sipMatching";
export { detectSipPattern, type SipPattern } from "./sipPattern";
export { type SipFrequency, sipFrequencyOptions, type SipPlan, type SipRow, type SipStatus, toSipPlan } from "./sipPlan";
export { deleteSipPlan, keepSipInstalment, loadSipPlans, saveSipPlan, setSipStatus, type SipPlanInput } from "./sipPlans";
export { reconcileSipsWithCas, type SipReconciliation, sipReconciliationOf } from "./sipReconcile";
export type { SipLedgerRow } from "./sipPurchaseRow";
export { dueSipInstalments, firstSipDate, nextSipInstalment, sipAmountOn, sipDates, type SipInstalment } from "./sipSchedule";
