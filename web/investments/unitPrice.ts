// A price per unit as the investments pages show it: rupees with two
// decimals, another currency in its own money.
import { DASH, formatForeignMoney, formatNumber } from "../format";

export function formatUnitPrice(price: number | null | undefined, currency: string): string {
  if (price == null || !Number.isFinite(price)) return DASH;
  return currency === "INR" ? `₹${formatNumber(price, 2)}` : formatForeignMoney(price, currency);
}
