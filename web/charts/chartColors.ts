// Chart colours are the stylesheet's tokens, so both themes re-colour them.

export const categoryColors: Record<string, string> = {
  stocks: "var(--cat-stocks)",
  real_estate: "var(--cat-property)",
  mf_equity: "var(--cat-equity)",
  fixed: "var(--cat-fixed)",
  retirement: "var(--cat-retirement)",
  mf_debt: "var(--cat-debt)",
  gold: "var(--cat-gold)",
  cash: "var(--cat-cash)",
  insurance: "var(--cat-insurance)",
  other: "var(--cat-other)",
};

/** The colour of an asset bucket; unknown buckets take the colour of "other". */
export function categoryColor(bucket: string): string {
  return categoryColors[bucket] ?? categoryColors.other;
}

export const paletteColors = [
  "var(--cat-stocks)",
  "var(--cat-property)",
  "var(--cat-equity)",
  "var(--cat-fixed)",
  "var(--cat-retirement)",
  "var(--cat-cash)",
  "var(--cat-debt)",
  "var(--cat-insurance)",
] as const;

/** Rotating colours for lists without a bucket. */
export function paletteColor(index: number): string {
  const at = ((Math.trunc(index) % paletteColors.length) + paletteColors.length) % paletteColors.length;
  return paletteColors[at];
}

/**
 * First, second and third line of a comparison: three hues, because two greens
 * of the brand's own scale could not be told apart in either theme.
 */
export const pathColors = ["var(--primary)", "var(--cat-property)", "var(--cat-fixed)"] as const;
