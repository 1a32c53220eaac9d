// The month-end series behind the wealth and net-worth charts, and where it starts.
import { monthEndSeries, type MonthEndPoint, type Track } from "../finance";
import { addMonths } from "../format";

/** The earliest money entry of the asset tracks, else `asOf`; no earlier than `years` back when given. */
export function seriesFrom(tracks: readonly Track[], asOf: string, years: number | null | undefined): string {
  let start = asOf;
  for (const track of tracks) {
    if (track.liability) continue;
    for (const entry of track.money) if (entry.date < start) start = entry.date;
  }
  if (years == null) return start;
  const back = addMonths(asOf, -12 * years);
  return back > start ? back : start;
}

// A chart and the summary above it ask for the same series of the same
// tracks; a tracks list is never changed once built.
const remembered = new WeakMap<readonly Track[], Map<string, readonly MonthEndPoint[]>>();

/** The series of the tracks over the years back from `asOf`; shared by its callers, so never changed. */
export function chartSeries(tracks: readonly Track[], asOf: string, years: number | null | undefined): readonly MonthEndPoint[] {
  let known = remembered.get(tracks);
  if (!known) remembered.set(tracks, (known = new Map()));
  const key = `${asOf} ${years ?? "all"}`;
  let series = known.get(key);
  if (!series) known.set(key, (series = monthEndSeries(tracks, seriesFrom(tracks, asOf, years), asOf)));
  return series;
}
