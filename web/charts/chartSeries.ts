// The month-end series behind the wealth and net-worth charts, and where it starts.
import { monthEndSeries, type MonthEndPoint, type Track } from "../finance";
import { addMonths } from "../shell/format";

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

export function chartSeries(tracks: readonly Track[], asOf: string, years: number | null | undefined): MonthEndPoint[] {
  return monthEndSeries(tracks, seriesFrom(tracks, asOf, years), asOf);
}
