// Today's price of a gram of 24-karat gold in rupees, from the settings the
// price refresh keeps (dollars per troy ounce) or the user's own figure.

export const gramsPerTroyOunce = 31.1034768;
/** What jewellers charge in India over the international price (import duty and GST). */
export const defaultGoldPremium = 0.06;

/** A setting read as a number; null when blank or unreadable. */
function numericSetting(settings: Readonly<Record<string, string>>, key: string): number | null {
  const text = settings[key];
  if (text === undefined || text.trim() === "") return null;
  const n = Number(text);
  return Number.isFinite(n) ? n : null;
}

/** `gold_premium_pct` as a fraction; "0" is no premium, blank or unreadable the default. */
export function goldPremium(settings: Readonly<Record<string, string>>): number {
  const pct = numericSetting(settings, "gold_premium_pct");
  return pct === null ? defaultGoldPremium : pct / 100;
}

/** A typed `gold_override_per_gram` above 0 wins; else the ounce price in rupees with the premium; null when unknown. */
export function goldPricePerGram(settings: Readonly<Record<string, string>>, fx: (currency: string) => number): number | null {
  const override = numericSetting(settings, "gold_override_per_gram");
  if (override !== null && override > 0) return override;
  const usdPerOunce = numericSetting(settings, "gold_usd_oz");
  const usdRate = fx("USD");
  if (usdPerOunce === null || !Number.isFinite(usdRate)) return null;
  return (usdPerOunce * usdRate * (1 + goldPremium(settings))) / gramsPerTroyOunce;
}
