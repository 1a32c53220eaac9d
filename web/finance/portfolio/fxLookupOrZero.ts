// The rupee rate of a currency on a date as the value tracks need it: a
// currency without any rate counts as worth nothing rather than NaN.
import { fxRateAt, type HistoryMap } from "./fxRates";
import type { PortfolioData } from "./portfolioTypes";

export function fxLookupOrZero(raw: Pick<PortfolioData, "fx">, history: HistoryMap): (currency: string, date: string) => number {
  const rateAt = fxRateAt(raw.fx, history);
  return (currency, date) => {
    const rate = rateAt(currency, date);
    return Number.isFinite(rate) ? rate : 0;
  };
}
