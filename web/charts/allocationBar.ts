import { paletteColor } from "./chartColors";

export type AllocationPart = { key: string; label: string; value: number; color?: string };
export type AllocationSegment = { key: string; label: string; value: number; color: string; share: number };

/**
 * The segments of a summary's allocation bar, largest first: each part's own
 * colour or the palette's at its place in the list, and its share of the
 * positive total. Parts without a positive value are left out.
 */
export function allocationSegments(parts: readonly AllocationPart[]): AllocationSegment[] {
  const positive = parts
    .map((part, i) => ({ ...part, color: part.color || paletteColor(i) }))
    .filter((part) => Number.isFinite(part.value) && part.value > 0);
  const total = positive.reduce((sum, part) => sum + part.value, 0);
  return positive
    .sort((a, b) => b.value - a.value)
    .map((part) => ({ key: part.key, label: part.label, value: part.value, color: part.color, share: part.value / total }));
}
