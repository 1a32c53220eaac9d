// Which slot a comparison goes into: a chosen one leaves, a new one takes
// the first empty slot, or the last when all are taken.
import type { PathChoice } from "./whatIfPath";

/** A chosen comparison under its key: a built-in's key, or "x:" and the label of a searched one. */
export type SlotPick = { key: string; choice: PathChoice };

export type SlotMove = { index: number; pick: SlotPick | null };

export function toggleSlot(keys: readonly (string | null)[], pick: SlotPick): SlotMove {
  const chosen = keys.indexOf(pick.key);
  if (chosen >= 0) return { index: chosen, pick: null };
  const empty = keys.indexOf(null);
  return { index: empty >= 0 ? empty : keys.length - 1, pick };
}

export const searchedPick = (choice: PathChoice): SlotPick => ({ key: `x:${choice.label}`, choice });
