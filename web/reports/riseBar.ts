// The small rise bar of each year: positives to the right of a zero edge,
// losses in a zone to its left, every row on one scale.

export const RISE_BAR_WIDTH = 120;
const maxZone = 40;

export type RiseScale = { positive: number; negative: number; zone: number };
export type RiseSegment = { part: "saved" | "growth"; x: number; width: number; negative: boolean };

type SavedGrowth = { saved: number; growth: number };

const positiveOf = (row: SavedGrowth) => Math.max(0, row.saved) + Math.max(0, row.growth);
const negativeOf = (row: SavedGrowth) => Math.max(0, -row.saved) + Math.max(0, -row.growth);

/** M = the largest positive stack (at least 1), D = the largest negative one; the zone is min(40, 120·D ÷ (M + D)). */
export function riseScale(rows: readonly SavedGrowth[]): RiseScale {
  let positive = 1;
  let negative = 0;
  for (const row of rows) {
    positive = Math.max(positive, positiveOf(row));
    negative = Math.max(negative, negativeOf(row));
  }
  const zone = negative > 0 ? Math.min(maxZone, (RISE_BAR_WIDTH * negative) / (positive + negative)) : 0;
  return { positive, negative, zone };
}

/** Saved then earned rightwards from the zone's edge; a negative saved, then a loss, leftwards from it. */
export function riseSegments(row: SavedGrowth, scale: RiseScale): RiseSegment[] {
  const segments: RiseSegment[] = [];
  const room = RISE_BAR_WIDTH - scale.zone;
  let right = scale.zone;
  let left = scale.zone;
  for (const part of ["saved", "growth"] as const) {
    const amount = row[part];
    if (amount > 0) {
      const width = (amount / scale.positive) * room;
      segments.push({ part, x: right, width, negative: false });
      right += width;
    } else if (amount < 0 && scale.negative > 0) {
      const width = (-amount / scale.negative) * scale.zone;
      left -= width;
      segments.push({ part, x: left, width, negative: true });
    }
  }
  return segments;
}
