// The value rules of the settings that hold a figure. A reader falls back to
// its default on a text it cannot use, so a figure that cannot be right (a
// gold price of ₹1e12 a gram, a negative scheme rate) would otherwise be
// stored and silently drive every valuation: the field refuses it instead.
import { priceRule, rateRule, type ValueRule } from "../ui/valueRules";

/** `gold_override_per_gram`: a price per gram, above ₹0. */
export const goldOverrideRule = priceRule();
/** `gold_premium_pct`: 0 is no premium. */
export const goldPremiumRule = rateRule({ allowZero: true });
/** `rate_ppf`, `rate_epf`, `rate_nps`, `rate_ssy`: a yearly rate in percent. */
export const schemeRateRule = rateRule();

/** The longest price-refresh period: once a day. */
export const MAX_REFRESH_MINUTES = 1440;
export const REFRESH_MINUTES = "Enter whole minutes from 1 to 1,440, like 15";

/**
 * `refresh_minutes`: whole minutes, at most a day, written as plain digits
 * ("1,000" is stored as 1000), since the price job reads the stored text as a
 * plain number and takes 15 for anything else.
 */
export const refreshMinutesRule: ValueRule = (() => {
  const minutes = (text: string) => (/^\d+$/.test(text.replace(/[,\s]/g, "")) ? Number(text.replace(/[,\s]/g, "")) : null);
  const check = (text: string) => {
    if (text.trim() === "") return null;
    const value = minutes(text);
    return value !== null && value >= 1 && value <= MAX_REFRESH_MINUTES ? null : REFRESH_MINUTES;
  };
  return {
    check,
    read(text) {
      const refusal = check(text);
      if (refusal !== null) throw new Error(`A refused value was read: "${text}" (${refusal})`);
      return text.trim() === "" ? null : minutes(text);
    },
    accepted: (text) => (check(text) === null ? minutes(text) : null),
  };
})();
