import type { RateScheme } from "./rateCardTypes";

/**
 * The card a deposit is judged against: NRE deposits have their own cards,
 * resident and NRO deposits the domestic ones, and foreign-currency (FCNR)
 * deposits none at all.
 */
export function rateSchemeFor(data: { account_kind?: unknown }): RateScheme | null {
  if (data.account_kind === "nre") return "nre";
  if (data.account_kind === "fcnr") return null;
  return "domestic";
}
