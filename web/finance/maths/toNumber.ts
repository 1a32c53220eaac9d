/**
 * The lenient reading of a stored number: a finite number as it is; anything
 * else as text with its commas removed ("12,34,567") read as a decimal
 * number. Whatever does not read as a finite number (NaN, ±∞, "abc", null)
 * is 0.
 */
export function toNumber(value: unknown): number {
  if (typeof value === "number") return Number.isFinite(value) ? value : 0;
  const text = String(value ?? "").replace(/,/g, "").trim();
  if (!/^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i.test(text)) return 0;
  const n = Number(text);
  return Number.isFinite(n) ? n : 0;
}
