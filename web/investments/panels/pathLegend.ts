import { type LegendItem, pathColors } from "../../charts";
import type { SlotPick } from "./whatIfSlots";
import { choiceLabel } from "./whatIfPath";

/** The actual line, then each chosen comparison in its path colour; the second is dashed. */
export function pathLegend(actualLabel: string, slots: readonly (SlotPick | null)[], extra: readonly LegendItem[] = []): LegendItem[] {
  const chosen = slots.flatMap((slot, i) => (slot ? [{ label: choiceLabel(slot.choice, ""), color: pathColors[i + 1], line: true, dashed: i === 1 }] : []));
  return [{ label: actualLabel, color: pathColors[0], line: true }, ...extra, ...chosen];
}
