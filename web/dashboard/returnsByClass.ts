// Each asset class's yearly return since the family first invested in it.
import { type AssetClassKey, assetClasses, type Track, tracksXirr } from "../finance";

export type ClassReturn = { key: AssetClassKey; label: string; value: number; rate: number };

// A return of 200 % a year or more comes from too little history to mean anything.
const largestRate = 2;

/** Classes with value today and a return under 200 % a year, highest first. */
export function returnsByClass(tracks: readonly Track[], excluded: readonly AssetClassKey[], today: string): ClassReturn[] {
  const rows: ClassReturn[] = [];
  for (const { key, label } of assetClasses) {
    if (excluded.includes(key)) continue;
    const own = tracks.filter((track) => !track.liability && track.bucket === key);
    const withMoney = own.filter((track) => track.money.length > 0);
    const value = withMoney.reduce((sum, track) => sum + track.value(today), 0);
    const rate = withMoney.length > 0 ? tracksXirr(withMoney, today) : null;
    if (value > 0 && rate !== null && Math.abs(rate) < largestRate) rows.push({ key, label, value, rate });
  }
  return rows.sort((a, b) => b.rate - a.rate);
}
