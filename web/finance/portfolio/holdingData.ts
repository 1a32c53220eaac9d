// An asset row's `data` as the valuations read it: parsed, with its bank's
// day count where the deposit names none, and the years its TDS is likely.
import type { Asset } from "../../data";
import { parseJsonObject } from "../../data";
import type { StoredData } from "../maths";
import { withBankDayCount } from "../rateCards";

export function holdingData(asset: Pick<Asset, "id" | "type" | "institution" | "data">, tdsYears: ReadonlyMap<number, number[]>): StoredData {
  const data: StoredData = withBankDayCount(asset.type, asset.institution, parseJsonObject(asset.data));
  const years = tdsYears.get(asset.id);
  return years && years.length > 0 ? { ...data, _tds_fys: years } : data;
}
