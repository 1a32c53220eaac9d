// Which financial years of a folded table are open. The newest year (the
// first) starts open; every other year opens and closes on its own.
import { useState } from "react";

export type YearExpansion = { isOpen: (fy: number) => boolean; toggle: (fy: number) => void; all: boolean; setAll: (all: boolean) => void };

export function useYearExpansion(years: readonly number[], allOpen = false): YearExpansion {
  const [all, setAllFlag] = useState(allOpen);
  const [open, setOpen] = useState<ReadonlySet<number> | null>(null);
  // Until the user picks, the set follows the years the table has now.
  const shown = open ?? new Set(all ? years : years.slice(0, 1));
  return {
    isOpen: (fy) => shown.has(fy),
    toggle: (fy) => {
      const next = new Set(shown);
      if (next.has(fy)) next.delete(fy);
      else next.add(fy);
      setOpen(next);
    },
    all,
    setAll: (value) => {
      setAllFlag(value);
      setOpen(new Set(value ? years : years.slice(0, 1)));
    },
  };
}
