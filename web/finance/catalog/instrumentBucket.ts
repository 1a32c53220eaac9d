// The asset class of a market holding: shares and ETFs, equity funds, or
// debt and hybrid funds, told from the fund's category and name.
import type { AssetClassKey } from "./assetCatalogTypes";

export type BucketedInstrument = { kind: string; name?: string | null; category?: string | null; mf_category?: string | null };

/** Words in a fund's name that mark it as debt or hybrid. */
export const debtFundPattern =
  /debt|bond|liquid|gilt|money market|overnight|corporate|banking (and|&) psu|credit risk|duration|floater|arbitrage|hybrid|savings|fixed maturity|fmp|income/i;

export function instrumentBucket(instrument: BucketedInstrument): AssetClassKey {
  if (instrument.kind !== "mf") return "stocks";
  const category = (instrument.mf_category || instrument.category || "").toLowerCase();
  const debtByName = debtFundPattern.test(instrument.name ?? "");
  if (/equity|elss/.test(category)) return "mf_equity";
  // An index fund or fund of funds follows what it tracks, which only its name tells.
  if (/index|etf|fund of funds|fof/.test(category)) return debtByName ? "mf_debt" : "mf_equity";
  if (/debt|hybrid|solution|other/.test(category) || debtByName) return "mf_debt";
  return "mf_equity";
}
