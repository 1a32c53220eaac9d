import { decimalsCount, exactDecimal, roundDecimal, shiftDecimal, unitsDigits } from "./decimal";

/** The true minus sign of money and grouped numbers (not the hyphen). */
export const MINUS = "\u2212";
/** Between a figure and its unit ("1.5 L", "AED 20"), which a line never breaks at. */
export const UNIT_GAP = "\u00a0";
/** What every formatter shows for a missing value. */
export const DASH = "\u2014";

export type MagnitudeOptions = {
  /** Print x × 10^shift (2 turns a fraction into percent), exactly. */
  shift?: number;
  group?: (whole: string) => string;
  /** Drop zeros at the end of the decimals ("up to" that many decimals). */
  trimZeros?: boolean;
};

/**
 * |x| rounded to `digits` decimals (the nearer value of the exact stored
 * number, a tie going away from zero), and whether that rounded value is 0 —
 * callers show a sign only when it is not, so −0.004 never prints as "−0.00".
 * REQUIRES: x finite.
 */
export function magnitudeText(x: number, digits: number, options: MagnitudeOptions = {}): { text: string; zero: boolean } {
  const places = decimalsCount(digits);
  const units = roundDecimal(shiftDecimal({ ...exactDecimal(x), negative: false }, options.shift ?? 0), places, "awayFromZero");
  const { whole, fraction } = unitsDigits(units, places);
  const shownFraction = options.trimZeros ? fraction.replace(/0+$/, "") : fraction;
  const grouped = options.group ? options.group(whole) : whole;
  return { text: shownFraction ? `${grouped}.${shownFraction}` : grouped, zero: units === 0n };
}
