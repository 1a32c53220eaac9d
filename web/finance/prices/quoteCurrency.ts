// The currency a quote is in. A few exchanges quote in hundredths of their
// currency (London in pence); their prices are scaled to the whole unit
// before they are stored, so that every price in the ledger is per unit.
import { api } from "../../data";

export type QuoteCurrency = { currency: string | null; scale: number };

export const subunitCurrencies: Readonly<Record<string, QuoteCurrency>> = {
  GBp: { currency: "GBP", scale: 0.01 },
  GBX: { currency: "GBP", scale: 0.01 },
  ZAc: { currency: "ZAR", scale: 0.01 },
  ILA: { currency: "ILS", scale: 0.01 },
};

/** Exact lookup in the minor-unit table ("GBP" itself is not in it); any other code as itself in upper case. */
export function quoteCurrency(code: string | null | undefined): QuoteCurrency {
  if (!code) return { currency: null, scale: 1 };
  return Object.hasOwn(subunitCurrencies, code) ? subunitCurrencies[code] : { currency: code.toUpperCase(), scale: 1 };
}

/** The currency one code is quoted in, or null when the quote fails or names none. */
export async function quoteCurrencyOf(code: string): Promise<string | null> {
  try {
    const [quote] = await api.quotes([code]);
    return quoteCurrency(quote?.currency).currency;
  } catch {
    return null;
  }
}
