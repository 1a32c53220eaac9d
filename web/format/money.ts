// Rupee amounts, whole and compact (lakh and crore), and foreign money.
import { exactDecimal, roundDecimal, shiftDecimal } from "./decimal";
import { groupIndian, groupThousands } from "./grouping";
import { DASH, magnitudeText, MINUS, UNIT_GAP } from "./numberText";

const RUPEE = "₹";

/** Whole rupees in Indian grouping; `compact` gives the lakh and crore form. */
export function formatMoney(n: number, compact = false): string {
  if (compact) return formatMoneyShort(n);
  if (!Number.isFinite(n)) return DASH;
  const { text, zero } = magnitudeText(n, 0, { group: groupIndian });
  return `${n < 0 && !zero ? MINUS : ""}${RUPEE}${text}`;
}

/** a × 10^power rounded to `digits` decimals, as a count of 10^-digits units. */
function scaledUnits(a: number, power: number, digits: number): bigint {
  return roundDecimal(shiftDecimal(exactDecimal(a), power), digits, "awayFromZero");
}

/**
 * Compact rupees: below one lakh the whole amount (₹99,999), then lakhs
 * (₹1.23 L, ₹10.0 L from ten lakh), then crores (₹1.00 Cr, ₹100 Cr from a
 * hundred crore). The thresholds look at the rounded figure, so 99,999.5 is
 * already ₹1.00 L and 99,99,999 is ₹1.00 Cr rather than ₹100.0 L.
 */
export function formatMoneyShort(n: number, symbol = RUPEE): string {
  if (!Number.isFinite(n)) return DASH;
  const a = Math.abs(n);
  const wholeRupees = Math.round(a);
  const lakhDigits = scaledUnits(a, -5, 2) >= 1000n ? 1 : 2;
  let body: string;
  if (a >= 10_000_000 || scaledUnits(a, -5, lakhDigits) >= 100n * 10n ** BigInt(lakhDigits)) {
    const croreDigits = scaledUnits(a, -7, 2) >= 10_000n ? 0 : 2;
    body = `${magnitudeText(a, croreDigits, { shift: -7 }).text}${UNIT_GAP}Cr`;
  } else if (wholeRupees >= 100_000) {
    body = `${magnitudeText(a, lakhDigits, { shift: -5 }).text}${UNIT_GAP}L`;
  } else {
    body = groupIndian(String(wholeRupees));
  }
  return `${n < 0 && wholeRupees > 0 ? MINUS : ""}${symbol}${body}`;
}

/** A change of money with its sign ("+₹1.20 L", "−₹500"); ₹0 stands alone. */
export function formatSignedMoney(n: number, full = false): string {
  if (!Number.isFinite(n)) return DASH;
  const text = full ? formatMoney(Math.abs(n)) : formatMoneyShort(Math.abs(n));
  if (text === `${RUPEE}0`) return text;
  return `${n < 0 ? MINUS : "+"}${text}`;
}

const currencySymbols: Record<string, string> = {
  INR: "₹",
  USD: "$",
  EUR: "€",
  GBP: "£",
  SGD: "S$",
  AED: `AED${UNIT_GAP}`,
  JPY: "¥",
};

/** Money in another currency: its symbol (else the code and a space), US grouping, up to 2 decimals. */
export function formatForeignMoney(amount: number, currency: string): string {
  if (!Number.isFinite(amount)) return DASH;
  const symbol = Object.hasOwn(currencySymbols, currency) ? currencySymbols[currency] : `${currency}${UNIT_GAP}`;
  const { text, zero } = magnitudeText(amount, 2, { group: groupThousands, trimZeros: true });
  return `${amount < 0 && !zero ? MINUS : ""}${symbol}${text}`;
}
