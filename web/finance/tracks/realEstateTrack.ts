// The past of a property: from its records of money and valuations when it
// has them, else a steady growth from the purchase price to today's value.
import { yearsBetween } from "../../format";
import { pctOr } from "../catalog";
import { isRecord, type StoredData, storedDate, toNumber } from "../maths";
import { propertyCapitalFlows, propertyFlows, type PropertyInput, propertyValueOn } from "../property";
import type { AssetModeller } from "./assetModel";

function propertyRecords(data: StoredData): PropertyInput | null {
  const input = data._property;
  if (!isRecord(input)) return null;
  const property = input as unknown as PropertyInput;
  return property.entries.length > 0 || property.values.length > 0 ? property : null;
}

export const realEstateModel: AssetModeller = (data, context) => {
  const { asOf } = context;
  const records = propertyRecords(data);
  if (records) {
    return {
      value: (date) => propertyValueOn(records, date),
      money: propertyFlows(records, asOf),
      cash: propertyCapitalFlows(records, asOf),
      estimated: true,
    };
  }

  const share = pctOr(data.ownership_pct, 1);
  const cost = toNumber(data.purchase_price) * share;
  const valueNow = toNumber(data.current_value) * share;
  const valuedOn = storedDate(data.valued_on) || asOf;
  const bought = storedDate(data.purchase_date);
  const money = bought && bought <= asOf ? [{ date: bought, amount: cost }] : [];
  if (!bought || bought >= valuedOn) return { value: () => valueNow, money, estimated: true };

  const growth = (valueNow / Math.max(1, cost)) ** (1 / Math.max(0.000000001, yearsBetween(bought, valuedOn))) - 1;
  return {
    value: (date) => {
      if (date < bought) return 0;
      if (date >= valuedOn) return valueNow;
      return cost * (1 + growth) ** yearsBetween(bought, date);
    },
    money,
    estimated: true,
  };
};
