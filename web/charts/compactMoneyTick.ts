import { formatMoneyShort, UNIT_GAP } from "../format";

// The decimals of a short amount: those right before its unit.
const TRAILING_ZEROS = new RegExp(`\\.(\\d*?)0+(?=${UNIT_GAP})`);
const BARE_POINT = new RegExp(`\\.(?=${UNIT_GAP})`);

/** Short money without trailing decimal zeros: ₹1.00 L reads ₹1 L, ₹1.50 L reads ₹1.5 L. */
export function compactMoneyTick(value: number): string {
  return formatMoneyShort(value).replace(TRAILING_ZEROS, ".$1").replace(BARE_POINT, "");
}
