// Tracks for the report tests: each fills what a test does not care about.
import type { Track } from "../finance";

/** A track whose value steps to each listed amount on its date. */
export function steppedTrack(key: string, steps: [string, number][], parts: Partial<Track> = {}): Track {
  return {
    key,
    label: key,
    bucket: "mf_equity",
    memberId: 1,
    estimated: false,
    liability: false,
    value: (date) => steps.filter(([on]) => on <= date).at(-1)?.[1] ?? 0,
    money: [],
    ...parts,
  };
}
