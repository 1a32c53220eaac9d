// Plain numbers, units and percentages as every page shows them.
import { groupIndian } from "./grouping";
import { DASH, magnitudeText, MINUS } from "./numberText";

/**
 * Indian grouping with exactly `digits` decimals ("—" when not finite). A
 * negative value carries "−" unless it rounds to zero, which prints unsigned.
 */
export function formatNumber(n: number, digits = 0): string {
  if (!Number.isFinite(n)) return DASH;
  const { text, zero } = magnitudeText(n, digits, { group: groupIndian });
  return n < 0 && !zero ? MINUS + text : text;
}

// Units and percentages carry the same "−" as money and numbers, so that a
// page never shows two minus signs side by side.

/** Units held: Indian grouping, up to 3 decimals, "−" for negatives. */
export function formatUnits(n: number): string {
  if (!Number.isFinite(n)) return DASH;
  const { text, zero } = magnitudeText(n, 3, { group: groupIndian, trimZeros: true });
  return n < 0 && !zero ? MINUS + text : text;
}

/** A fraction as percent with `digits` decimals (0.123 → "12.3%"), "−" for negatives. */
export function formatPct(fraction: number | null | undefined, digits = 1): string {
  if (fraction == null || !Number.isFinite(fraction)) return DASH;
  const { text, zero } = magnitudeText(fraction, digits, { shift: 2 });
  return `${fraction < 0 && !zero ? MINUS : ""}${text}%`;
}

/**
 * A yearly return with "−" for a loss (0.123 → "12.3% a year", −0.27 →
 * "−27.0% a year"): colour alone is lost on paper and to some eyes, so a loss
 * never reads as a gain. One that rounds to zero prints unsigned.
 */
export function formatYearlyReturn(rate: number | null | undefined): string {
  if (rate == null || !Number.isFinite(rate)) return DASH;
  const { text, zero } = magnitudeText(rate, 1, { shift: 2 });
  return `${rate < 0 && !zero ? MINUS : ""}${text}% a year`;
}
