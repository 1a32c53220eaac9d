// Searched funds and shares as comparison choices.
import type { MfSchemeHit } from "../../market";
import type { SearchHit } from "../../data";
import type { PathChoice } from "./whatIfPath";

const shown = 6;

/** A scheme named short: " (Direct)" for its direct growth plan, the growth option's tail dropped. */
export function fundChoices(hits: readonly MfSchemeHit[]): PathChoice[] {
  return hits.slice(0, shown).map((hit) => ({
    kind: "mf",
    code: hit.code,
    label: hit.name.replace(/ - Direct Plan - Growth.*$/i, " (Direct)").replace(/ - Growth.*$/i, ""),
  }));
}

/** Shares, ETFs and indices from the quote service's search; its mutual funds are left out. */
export function shareChoices(hits: readonly SearchHit[]): PathChoice[] {
  return hits
    .filter((hit) => hit.kind !== "MUTUALFUND")
    .slice(0, shown)
    .map((hit) => ({ kind: "symbol", symbol: hit.symbol, label: hit.name || hit.symbol }));
}
