// The coming maturities, month by month.
import { addMonths } from "../../format";
import { toNumber } from "../maths";

export type MaturityLadder = {
  months: { key: string; amount: number; count: number }[];
  later: { amount: number; count: number };
};

/**
 * `months` buckets from the as-of month on; maturities past the last bucket
 * go to `later`, and those before the as-of date (or unset) are left out.
 */
export function maturityLadder(items: { maturity?: string | null; amount: unknown }[], asOf: string, months = 24): MaturityLadder {
  const first = `${asOf.slice(0, 7)}-01`;
  const buckets = Array.from({ length: Math.max(0, months) }, (_, i) => ({ key: addMonths(first, i).slice(0, 7), amount: 0, count: 0 }));
  const later = { amount: 0, count: 0 };
  for (const item of items) {
    const maturity = item.maturity ?? "";
    if (!maturity || maturity < asOf) continue;
    const bucket = buckets.find((b) => b.key === maturity.slice(0, 7)) ?? later;
    bucket.amount += toNumber(item.amount);
    bucket.count += 1;
  }
  return { months: buckets, later };
}
