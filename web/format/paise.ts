// Money typed in rupees is stored as integer paise.
import { roundDecimal, shiftDecimal, shortestDecimal } from "./decimal";

/**
 * round(rupees × 100), a half going towards +∞ (0.005 → 1, −0.005 → 0).
 * The product is taken on the decimal the rupees were written as: 1.005 × 100
 * in binary is 100.49999999999999 and would lose the paisa the person typed.
 * A value that is not finite gives 0.
 */
export function rupeesToPaise(rupees: number): number {
  if (!Number.isFinite(rupees)) return 0;
  const paise = Number(roundDecimal(shiftDecimal(shortestDecimal(rupees), 2), 0, "towardsPositive"));
  return paise === 0 ? 0 : paise;
}
