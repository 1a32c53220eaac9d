// Small value tracks for chart tests: a value that steps at given dates and its money entries.
import type { Track } from "../finance";

export function steppedTrack(
  label: string,
  steps: Array<[date: string, value: number]>,
  money: Array<[date: string, amount: number]>,
  liability = false,
): Track {
  return {
    key: label,
    label,
    bucket: liability ? "other" : "stocks",
    memberId: null,
    estimated: false,
    liability,
    value: (date) => steps.reduce((value, [from, stepValue]) => (date >= from ? stepValue : value), 0),
    money: money.map(([date, amount]) => ({ date, amount })),
  };
}
