// Each asset class's yearly return, counted as the growth report counts its
// own: from the start of the report's first year, with the holdings that have
// no money put in entering at their value then.
import { formatPct, MINUS } from "../format";
import { type AssetClassKey, assetClasses, growthStart, type Track, tracksXirr, type XirrEntry, xirrEntries, type YearBasis } from "../finance";

export type ClassReturn = { key: AssetClassKey; label: string; value: number; rate: number };

export type ClassReturns = {
  rows: ClassReturn[];
  /** The holdings without money put in, and where each entered. */
  entries: XirrEntry[];
};

// A return of 200 % a year or more comes from too little history to mean anything.
const largestRate = 2;

/** Classes with value today and a return under 200 % a year, highest first. */
export function returnsByClass(tracks: readonly Track[], excluded: readonly AssetClassKey[], today: string, basis: YearBasis): ClassReturns {
  const counted = tracks.filter((track) => !track.liability && !excluded.includes(track.bucket));
  const from = growthStart(counted, basis, today);
  const rows: ClassReturn[] = [];
  for (const { key, label } of assetClasses) {
    const own = counted.filter((track) => track.bucket === key);
    if (own.length === 0) continue;
    const value = own.reduce((sum, track) => sum + track.value(today), 0);
    const rate = tracksXirr(own, today, from);
    if (value > 0 && rate !== null && Math.abs(rate) < largestRate) rows.push({ key, label, value, rate });
  }
  const shown = new Set<string>(rows.map((row) => row.key));
  const entries = xirrEntries(counted, from, today).filter((entry) => shown.has(entry.track.bucket));
  return { rows: rows.sort((a, b) => b.rate - a.rate), entries };
}

/** "+12.3%" or "−4.0%"; a rate that rounds to 0 (a balance known only today) reads "+0.0%", never "−0.0%". */
export function signedRate(rate: number): string {
  const text = formatPct(rate);
  return text.startsWith(MINUS) ? text : `+${text}`;
}
