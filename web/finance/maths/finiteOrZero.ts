/**
 * The strict reading of a number in loan data: what converts to a finite
 * number as it is (no thousands separators), else 0.
 */
export function finiteOrZero(value: unknown): number {
  if (typeof value === "symbol") return 0;
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
}
