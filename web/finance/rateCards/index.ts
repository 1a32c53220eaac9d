// Banks' deposit rate cards, the built-in and the family's own, and the advice read from them.
export { type BankInterestMethod, bankInterestMethod, withBankDayCount } from "./bankDayCount";
export { bankNameKey, matchBank } from "./bankMatch";
export { bankAliases, builtInBanks } from "./builtInBanks";
export { type ElsewhereRate, type JudgedTerm, judgeTerm, rateTolerance, type TermJudgement, type TermVerdict } from "./judgeTerm";
export type { Bank, InterestMethod, RateCard, RateScheme, RateSlab, UserRateCard } from "./rateCardTypes";
export { cardOn, cardUnconfirmed, latestCard, mergeRateCards } from "./rateCards";
export { rateSchemeFor } from "./rateScheme";
export { bestSlabFor, slabCovers, slabLabel, slabReachesOneYear } from "./rateSlab";
export { type RenewalAdvice, renewalAdvice, type RenewalElsewhere, type RenewalOption, renewalOptions } from "./renewalAdvice";
export {
  type ComparedTerm,
  compareWithRolling,
  type RollingComparison,
  type RollingSkip,
  type RollingStrategy,
  rollingTenors,
} from "./rollingComparison";
export { addTenor, parseTenor, type Tenor, tenorLabel } from "./tenor";
export { type RateCards, rateCardsQueryKey, useRateCards } from "./useRateCards";
export { loadUserRateCards, saveUserRateCards, userRateCardEntries, userRateCardsSetting } from "./userRateCards";
