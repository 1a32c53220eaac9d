// Keeps a property asset's own summary fields (cost, value, closed) in step
// with its entries and valuations, so the catalog and every list that reads
// the asset row see the same figures as the property page.
import { changeAsset, dbFirst, dbQuery, type JsonObject } from "../../data";
import { today } from "../../format";
import { sumOf } from "../maths";
import { isCapitalCostKind, isExitKind } from "./propertyCostKinds";
import { amountOf, expandPropertyEntries, saleOf } from "./propertyEntries";
import { propertyEntryFromRow } from "./propertyParts";
import type { PropertyEntry, PropertyValuation } from "./propertyTypes";

/** Writes only what differs from the row as stored: figures already in step leave the row as it was. */
export async function syncPropertySummary(assetId: number): Promise<void> {
  const asset = await dbFirst<{ id: number }>("SELECT id FROM assets WHERE id = ?", [assetId]);
  if (!asset) return;
  const [entryRows, values] = await Promise.all([
    dbQuery<Omit<PropertyEntry, "data"> & { data: unknown }>("SELECT * FROM property_entries WHERE asset_id = ?", [assetId]),
    dbQuery<PropertyValuation>("SELECT * FROM property_values WHERE asset_id = ? ORDER BY date", [assetId]),
  ]);
  const now = today();
  const entries = entryRows.map(propertyEntryFromRow).filter((entry) => isCapitalCostKind(entry.kind) || isExitKind(entry.kind));
  const items = expandPropertyEntries(entries, "9999-12-31");
  const capital = items.filter((item) => isCapitalCostKind(item.kind) && item.date <= now);
  const valuation = values[values.length - 1];
  const sale = saleOf(items);

  await changeAsset(assetId, (stored) => ({ data: summarised(stored.data, capital, valuation, sale), is_closed: sale && sale.date <= now ? 1 : 0 }));
}

function summarised(
  stored: JsonObject,
  capital: ReturnType<typeof expandPropertyEntries>,
  valuation: PropertyValuation | undefined,
  sale: ReturnType<typeof saleOf>,
): JsonObject {
  const data = { ...stored };
  data.ledger = 1;
  const purchasePrice = sumOf(capital, amountOf);
  if (capital.length > 0) {
    data.purchase_price = purchasePrice;
    data.purchase_date = capital[0].date;
  }
  const lastCapital = capital[capital.length - 1];
  if (valuation && (!lastCapital || valuation.date >= lastCapital.date)) {
    data.current_value = valuation.value;
    data.valued_on = valuation.date;
  } else if (lastCapital) {
    // A valuation older than the latest cost is carried forward in proportion to the cost then.
    const costThen = valuation ? sumOf(capital.filter((item) => item.date <= valuation.date), amountOf) : 0;
    data.current_value = valuation && costThen > 0 ? (purchasePrice * valuation.value) / costThen : purchasePrice;
    data.valued_on = valuation?.date ?? lastCapital.date;
  }
  if (sale) data.closed = { date: sale.date, amount: sale.price - sale.costs };
  else delete data.closed;
  return data;
}
