// Which rows of a rate card a deposit falls in. Tenors are added to the
// deposit's own start, so "1y" from 29 February ends on 28 February.
import type { RateCard, RateSlab } from "./rateCardTypes";
import { addTenor, tenorLabel } from "./tenor";

/** "400 days", or "1 year to under 2 years". */
export function slabLabel(slab: RateSlab): string {
  if (slab.from === slab.to) return tenorLabel(slab.from);
  return `${tenorLabel(slab.from)} to ${slab.to_exclusive ? "under " : ""}${tenorLabel(slab.to)}`;
}

/** True when a deposit from start to maturity falls in the row. */
export function slabCovers(slab: RateSlab, start: string, maturity: string): boolean {
  if (maturity < addTenor(start, slab.from)) return false;
  const end = addTenor(start, slab.to);
  return slab.to_exclusive ? maturity < end : maturity <= end;
}

/** True when some deposit of a year or longer from the start falls in the row. */
export function slabReachesOneYear(slab: RateSlab, start: string): boolean {
  const end = addTenor(start, slab.to);
  const oneYear = addTenor(start, "1y");
  return slab.to_exclusive ? end > oneYear : end >= oneYear;
}

/** The covering row with the highest rate (the first of equals), or null. */
export function bestSlabFor(card: RateCard | null | undefined, start: string, maturity: string): RateSlab | null {
  let best: RateSlab | null = null;
  for (const slab of card?.slabs ?? []) {
    if (slabCovers(slab, start, maturity) && (best === null || slab.rate > best.rate)) best = slab;
  }
  return best;
}
