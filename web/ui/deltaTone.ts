// Below this a change is rounding noise, not a rise or a fall.
const threshold = 1e-9;

/** "up", "dn" or null (missing, not finite or too small to mean anything). */
export function deltaTone(value: number | null | undefined): "up" | "dn" | null {
  if (value == null || !Number.isFinite(value) || Math.abs(value) < threshold) return null;
  return value > 0 ? "up" : "dn";
}
