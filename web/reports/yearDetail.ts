// What opening a year of the growth report shows: each asset class's
// figures, each member's, and the holdings that moved most.
import { assetClasses, type AssetClassKey, growthBetween, type GrowthStats, type Track } from "../finance";
import type { Member } from "../data";
import { daysBetween } from "../format";

export type Period = { a: string; b: string; partial: boolean };

export type TrackFigures = GrowthStats & { track: Track };

export type ClassRow = GrowthStats & {
  key: AssetClassKey;
  label: string;
  /** The running year's return at the same pace for a whole year, or null. */
  annualised: number | null;
  tracks: TrackFigures[];
};

export type MemberRow = { member: Member; netIn: number; growth: number };

const nonZero = (stats: GrowthStats) => stats.start !== 0 || stats.end !== 0 || stats.netIn !== 0;

/** (1 + return)^(365 ÷ days) − 1, with at least one day. */
export function annualisedReturn(ret: number, period: Period): number {
  return (1 + ret) ** (365 / Math.max(1, daysBetween(period.a, period.b))) - 1;
}

/** Classes in catalog order with any figures in the period; each lists its tracks, largest growth first. */
export function classRows(tracks: readonly Track[], period: Period): ClassRow[] {
  const rows: ClassRow[] = [];
  for (const entry of assetClasses) {
    const held = tracks.filter((track) => track.bucket === entry.key);
    const stats = growthBetween(held, period.a, period.b);
    if (!nonZero(stats)) continue;
    const figures = held
      .map((track) => ({ ...growthBetween([track], period.a, period.b), track }))
      .filter(nonZero)
      .sort((x, y) => y.growth - x.growth);
    const annualised = period.partial && stats.ret != null ? annualisedReturn(stats.ret, period) : null;
    rows.push({ ...stats, key: entry.key, label: entry.label, annualised, tracks: figures });
  }
  return rows;
}

/** Members with figures in the period, in the members' order. */
export function memberRows(tracks: readonly Track[], members: readonly Member[], period: Period): MemberRow[] {
  return members.flatMap((member) => {
    const stats = growthBetween(
      tracks.filter((track) => track.memberId === member.id),
      period.a,
      period.b,
    );
    return nonZero(stats) ? [{ member, netIn: stats.netIn, growth: stats.growth }] : [];
  });
}

/** The four largest growths over ₹1, plus the two worst when they lost and are not listed already. */
export function biggestMovers(tracks: readonly Track[], period: Period): TrackFigures[] {
  const moved = tracks
    .map((track) => ({ ...growthBetween([track], period.a, period.b), track }))
    .filter((figures) => Math.abs(figures.growth) > 1)
    .sort((x, y) => y.growth - x.growth);
  const top = moved.slice(0, 4);
  const losers = moved.slice(-2).filter((figures) => figures.growth < 0 && !top.includes(figures));
  return [...top, ...losers.sort((x, y) => y.growth - x.growth)];
}

/** A holding's name up to its first " - ". */
export function shortName(label: string): string {
  const cut = label.indexOf(" - ");
  return cut < 0 ? label : label.slice(0, cut);
}
