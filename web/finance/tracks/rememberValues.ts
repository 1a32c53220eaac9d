// The charts and figures of a page ask the same tracks for the same dates
// over and over (every month end of a chart, both ends of every month and
// year of growth), and one value can cost a deposit's whole compounding
// walk. Each track keeps what it answered.
import type { Track } from "./trackTypes";

// A track asked for more dates than this (a day-by-day chart) starts over.
const remembered = 4_000;

/** Makes the track remember its value per date; the track is changed in place and returned. */
export function rememberValues(track: Track): Track {
  const valueOn = track.value;
  const known = new Map<string, number>();
  track.value = (date) => {
    let value = known.get(date);
    if (value === undefined) {
      if (known.size >= remembered) known.clear();
      value = valueOn(date);
      known.set(date, value);
    }
    return value;
  };
  return track;
}
