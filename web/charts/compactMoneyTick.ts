import { formatMoneyShort } from "../format";

/** Short money without trailing decimal zeros: ₹1.00 L reads ₹1 L, ₹1.50 L reads ₹1.5 L. */
export function compactMoneyTick(value: number): string {
  return formatMoneyShort(value).replace(/\.(\d*?)0+(?= )/, ".$1").replace(/\.(?= )/, "");
}
