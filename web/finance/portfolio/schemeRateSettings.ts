// The user's own expected rates of the savings schemes, kept as percent settings.
import type { SchemeRateKey } from "../catalog";

const schemeRateKeys: SchemeRateKey[] = ["ppf", "epf", "nps", "ssy"];

/** Fractions from `rate_ppf`, `rate_epf`, `rate_nps` and `rate_ssy`; a key only where its text is a number. */
export function schemeRatesFromSettings(settings: Readonly<Record<string, string>>): Partial<Record<SchemeRateKey, number>> {
  const rates: Partial<Record<SchemeRateKey, number>> = {};
  for (const key of schemeRateKeys) {
    const text = settings[`rate_${key}`];
    if (text === undefined || text.trim() === "") continue;
    const pct = Number(text);
    if (Number.isFinite(pct)) rates[key] = pct / 100;
  }
  return rates;
}
