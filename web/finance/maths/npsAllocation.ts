import { type StoredData, storedList } from "./storedFields";
import { toNumber } from "./toNumber";

export type NpsAllocation = { E: number; C: number; G: number; A: number };

/** Shares of the stored schemes' value by asset class; null when they hold nothing. */
export function npsAllocation(data: StoredData): NpsAllocation | null {
  const schemes = storedList(data.schemes);
  const total = schemes.reduce((sum, scheme) => sum + toNumber(scheme.value), 0);
  if (total === 0) return null;
  const share = (assetClass: keyof NpsAllocation) =>
    schemes.filter((s) => s.assetClass === assetClass).reduce((sum, s) => sum + toNumber(s.value), 0) / total;
  return { E: share("E"), C: share("C"), G: share("G"), A: share("A") };
}
