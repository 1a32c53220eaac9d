// The rent a property received: each tenancy's dates, with a corrected month
// paid once on its first date.
import { incomeAmountOn, incomeDates, type IncomeRecord } from "../income";
import { toNumber } from "../maths";
import type { DatedAmount } from "./propertyTypes";

export function rentReceipts(rents: IncomeRecord[], until: string): DatedAmount[] {
  const receipts: DatedAmount[] = [];
  for (const rent of rents) {
    const correctedPaid = new Set<string>();
    for (const date of incomeDates(rent, until)) {
      const month = date.slice(0, 7);
      if (!Object.hasOwn(rent.overrides, month)) receipts.push({ date, amount: incomeAmountOn(rent, date) });
      else if (!correctedPaid.has(month)) {
        correctedPaid.add(month);
        receipts.push({ date, amount: toNumber(rent.overrides[month]) });
      }
    }
  }
  return receipts.filter((receipt) => receipt.amount > 0).sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}
