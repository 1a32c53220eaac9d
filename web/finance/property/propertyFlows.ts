// A property's money as the value tracks count it: money put in positive,
// rent and the sale negative.
import { expandPropertyEntries, saleOf } from "./propertyEntries";
import { isCapitalCostKind, isRunningCostKind } from "./propertyCostKinds";
import type { DatedAmount, PropertyInput } from "./propertyTypes";
import { rentReceipts } from "./rentReceipts";

const byDate = (a: DatedAmount, b: DatedAmount) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0);

function flowsOf(input: PropertyInput, date: string, withRunning: boolean): DatedAmount[] {
  const items = expandPropertyEntries(input.entries, date);
  const sale = saleOf(items);
  const flows: DatedAmount[] = items
    .filter((item) => isCapitalCostKind(item.kind) || (withRunning && isRunningCostKind(item.kind)))
    .map((item) => ({ date: item.date, amount: item.amount * input.share }));
  if (withRunning) {
    for (const receipt of rentReceipts(input.rents, sale?.date ?? date)) flows.push({ date: receipt.date, amount: -receipt.amount });
  }
  if (sale) flows.push({ date: sale.date, amount: -(sale.price - sale.costs) * input.share });
  return flows.sort(byDate);
}

/** Capital and running costs, rent received and the sale, up to the date. */
export function propertyFlows(input: PropertyInput, date: string): DatedAmount[] {
  return flowsOf(input, date, true);
}

/** Only the capital put in and the sale. */
export function propertyCapitalFlows(input: PropertyInput, date: string): DatedAmount[] {
  return flowsOf(input, date, false);
}
