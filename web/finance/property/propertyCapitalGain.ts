// The capital gain on selling a property, with the choice the 2024 budget
// left for property bought before 23 July 2024: 12.5 % on the plain gain or
// 20 % on the indexed gain, whichever is lower. Only a resident individual
// (or HUF) has that choice (section 112(1)(a) from 23 July 2024); a
// non-resident owner is taxed 12.5 % on the plain gain.
import { addMonths } from "../../format";
import { costInflationIndexOn, newGainsRulesDate } from "../gains";
import { sumOf } from "../maths";
import { isCapitalCostKind, isExitKind } from "./propertyCostKinds";
import { amountOf, expandPropertyEntries, saleOf } from "./propertyEntries";
import type { PropertyInput, PropertySale } from "./propertyTypes";

export type PropertyCapitalGain = {
  sellDate: string;
  buyDate: string;
  long: boolean;
  netSale: number;
  cost: number;
  indexedCost: number;
  gain: number;
  indexedGain: number;
  taxFlat: number;
  taxIndexed: number | null;
  tax: number;
  chosen: "slab" | "indexed" | "flat";
};

const withCess = 1.04;
const indexedRate = 0.2;
const flatRate = 0.125;
const longAfterMonths = 24;
/** The value on this date replaces the cost of property bought before it. */
const fmvDate = "2001-04-01";

/** The gain on the given sale (else the recorded one); null without a sale or without any cost. */
export function propertyCapitalGain(
  input: PropertyInput,
  slabRate: number,
  sale?: { date: string; price: number; costs?: number },
  resident = true,
): PropertyCapitalGain | null {
  const items = expandPropertyEntries(
    input.entries.filter((entry) => isCapitalCostKind(entry.kind) || isExitKind(entry.kind)),
    "9999-12-31",
  );
  const sold: PropertySale | null = sale ? { date: sale.date, price: sale.price, costs: sale.costs ?? 0 } : saleOf(items);
  const capital = items.filter((item) => isCapitalCostKind(item.kind));
  if (!sold || capital.length === 0) return null;
  const bought = capital[0].date;

  let costItems = capital.filter((item) => item.date <= sold.date).map(({ date, amount }) => ({ date, amount }));
  if (input.fmv2001 !== null && bought < fmvDate) {
    costItems = [{ date: fmvDate, amount: input.fmv2001 }, ...costItems.filter((item) => item.date >= fmvDate)];
  }

  const share = input.share;
  const cost = sumOf(costItems, amountOf) * share;
  const saleIndex = costInflationIndexOn(sold.date);
  const indexedCost = costItems.reduce((sum, item) => sum + (item.amount * saleIndex) / costInflationIndexOn(item.date), 0) * share;
  const netSale = (sold.price - sold.costs) * share;
  const gain = netSale - cost;
  const indexedGain = netSale - indexedCost;
  const long = sold.date > addMonths(bought, longAfterMonths);
  const base = { sellDate: sold.date, buyDate: bought, long, netSale, cost, indexedCost, gain, indexedGain };

  if (!long) {
    const tax = Math.max(0, gain) * slabRate * withCess;
    return { ...base, taxFlat: tax, taxIndexed: null, tax, chosen: "slab" };
  }
  const taxIndexed = Math.max(0, indexedGain) * indexedRate * withCess;
  if (sold.date < newGainsRulesDate) return { ...base, taxFlat: taxIndexed, taxIndexed, tax: taxIndexed, chosen: "indexed" };
  const taxFlat = Math.max(0, gain) * flatRate * withCess;
  if (bought >= newGainsRulesDate || !resident) return { ...base, taxFlat, taxIndexed: null, tax: taxFlat, chosen: "flat" };
  return taxIndexed < taxFlat
    ? { ...base, taxFlat, taxIndexed, tax: taxIndexed, chosen: "indexed" }
    : { ...base, taxFlat, taxIndexed, tax: taxFlat, chosen: "flat" };
}
