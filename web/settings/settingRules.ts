// The value rules of the settings that hold a figure. A reader falls back to
// its default on a text it cannot use, so a figure that cannot be right (a
// gold price of ₹1e12 a gram, a negative scheme rate) would otherwise be
// stored and silently drive every valuation: the field refuses it instead.
import { priceRule, rateRule } from "../ui/valueRules";

/** `gold_override_per_gram`: a price per gram, above ₹0. */
export const goldOverrideRule = priceRule();
/** `gold_premium_pct`: 0 is no premium. */
export const goldPremiumRule = rateRule({ allowZero: true });
/** `rate_ppf`, `rate_epf`, `rate_nps`, `rate_ssy`: a yearly rate in percent. */
export const schemeRateRule = rateRule();
