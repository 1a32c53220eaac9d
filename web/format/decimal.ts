// Exact decimal arithmetic for display and storage rounding.
//
// Binary doubles cannot hold most decimal fractions, and engines differ in how
// `Intl` rounds them, so every formatter and the paise conversion round here,
// on a decimal value held as a BigInt coefficient and a power-of-ten scale.
// Two readings of a double exist and both are needed:
//   - `exactDecimal`: the number the double really stores (1.005 is
//     1.00499999999999989...), which display rounding is defined on;
//   - `shortestDecimal`: the shortest text that reads back as the same double
//     (1.005 is "1.005"), which is what a person typed and what money typed in
//     rupees is converted from.

/** ±coefficient × 10^-scale; scale may be negative for large integers. */
export type Decimal = { negative: boolean; coefficient: bigint; scale: number };

/** How an exact tie between two neighbours is settled. */
export type Tie = "awayFromZero" | "towardsPositive";

const float = new DataView(new ArrayBuffer(8));

/** The exact value stored by a finite double. */
export function exactDecimal(x: number): Decimal {
  float.setFloat64(0, Math.abs(x));
  const bits = float.getBigUint64(0);
  const biasedExponent = Number((bits >> 52n) & 0x7ffn);
  let mantissa = bits & ((1n << 52n) - 1n);
  let exponent = -1074;
  if (biasedExponent !== 0) {
    mantissa |= 1n << 52n;
    exponent = biasedExponent - 1075;
  }
  const negative = x < 0;
  if (exponent >= 0) return { negative, coefficient: mantissa << BigInt(exponent), scale: 0 };
  // m / 2^k equals m × 5^k / 10^k, which keeps the value exact in base ten.
  return { negative, coefficient: mantissa * 5n ** BigInt(-exponent), scale: -exponent };
}

/** The shortest decimal text that reads back as this finite double. */
export function shortestDecimal(x: number): Decimal {
  const match = /^(-?)(\d+)(?:\.(\d+))?(?:e([+-]\d+))?$/.exec(String(x));
  if (!match) throw new RangeError(`not a finite number: ${x}`);
  const fraction = match[3] ?? "";
  return {
    negative: match[1] === "-",
    coefficient: BigInt(match[2] + fraction),
    scale: fraction.length - Number(match[4] ?? 0),
  };
}

/** The value multiplied by 10^power (exact). */
export function shiftDecimal(d: Decimal, power: number): Decimal {
  return { ...d, scale: d.scale - power };
}

/**
 * The value rounded to `digits` decimals, as a signed count of 10^-digits
 * units: the nearer neighbour, and on an exact tie the one chosen by `tie`.
 */
export function roundDecimal(d: Decimal, digits: number, tie: Tie): bigint {
  const drop = d.scale - digits;
  if (drop <= 0) {
    const units = d.coefficient * 10n ** BigInt(-drop);
    return d.negative ? -units : units;
  }
  const divisor = 10n ** BigInt(drop);
  let units = d.coefficient / divisor;
  const twiceRest = (d.coefficient % divisor) * 2n;
  const roundUpMagnitude =
    twiceRest > divisor || (twiceRest === divisor && (tie === "awayFromZero" || !d.negative));
  if (roundUpMagnitude) units += 1n;
  return d.negative ? -units : units;
}

/** `digits` is used as a count of decimals: whole, 0 to 20. */
export function decimalsCount(digits: number): number {
  return Number.isFinite(digits) ? Math.min(20, Math.max(0, Math.trunc(digits))) : 0;
}

/** Whole and fraction digits of a non-negative unit count at `digits` decimals. */
export function unitsDigits(units: bigint, digits: number): { whole: string; fraction: string } {
  const text = units.toString().padStart(digits + 1, "0");
  return { whole: text.slice(0, text.length - digits), fraction: text.slice(text.length - digits) };
}
