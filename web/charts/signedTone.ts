/** The text colour of a signed amount: gains in primary, losses in loss. */
export function signedTone(value: number): string {
  if (!Number.isFinite(value) || Math.abs(value) < 1e-9) return "text-ink";
  return value > 0 ? "text-primary" : "text-loss";
}
