// Today's move of the family's money by asset class: market holdings by
// their prices' day change, and gold by the move of the ounce price.
import { daysBetween } from "../../format";
import type { AssetClassKey } from "../catalog";
import type { ManualHolding, Position } from "./portfolioTypes";

const positive = (text: string | undefined) => {
  const n = Number(text);
  return text !== undefined && text.trim() !== "" && Number.isFinite(n) && n > 0 ? n : null;
};

/**
 * Gold moves with yesterday's and today's ounce prices only while they are
 * fresh (at most 4 days old) and no typed price per gram replaces them, and
 * only for gold valued at the market (not estimated).
 */
export function dayChangeByBucket(
  positions: readonly Position[],
  manual: readonly ManualHolding[],
  settings: Readonly<Record<string, string>>,
  date: string,
): Partial<Record<AssetClassKey, number>> {
  const byBucket: Partial<Record<AssetClassKey, number>> = {};
  for (const position of positions) byBucket[position.bucket] = (byBucket[position.bucket] ?? 0) + position.dayChange;

  const gold = manual.filter((holding) => holding.bucket === "gold" && !holding.estimated && holding.value > 0);
  const current = positive(settings.gold_usd_oz);
  const previous = positive(settings.gold_usd_oz_prev);
  const goldDate = settings.gold_date;
  const fresh = Boolean(goldDate) && daysBetween(goldDate.slice(0, 10), date) <= 4;
  if (gold.length > 0 && current !== null && previous !== null && fresh && positive(settings.gold_override_per_gram) === null) {
    const move = gold.reduce((sum, holding) => sum + holding.value * (1 - previous / current), 0);
    byBucket.gold = (byBucket.gold ?? 0) + move;
  }
  return byBucket;
}
