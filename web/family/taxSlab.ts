// The income-tax slab is stored as the fraction of the member's top rate and chosen as a percent.

const SLAB_PERCENTS = [0, 5, 10, 15, 20, 25, 30];

/** The choice's value is the percent as text; "" stands for no slab set. */
export const TAX_SLAB_OPTIONS: { value: string; label: string }[] = [
  { value: "", label: "Not set · work it out from income" },
  ...SLAB_PERCENTS.map((pct) => ({ value: String(pct), label: `${pct}%` })),
];

export function slabFraction(choice: string): number | null {
  return choice === "" ? null : Number(choice) / 100;
}

/** A stored fraction that is not one of the slabs shows as no slab, rather than a choice the list lacks. */
export function slabChoice(fraction: number | null): string {
  if (fraction === null) return "";
  const pct = Math.round(fraction * 100);
  return SLAB_PERCENTS.includes(pct) && Math.abs(fraction * 100 - pct) < 1e-9 ? String(pct) : "";
}
