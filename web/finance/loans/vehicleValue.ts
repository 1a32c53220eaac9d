import { daysBetween } from "../../format";
import { finiteOrZero, isFilled, type StoredData, storedDate } from "../maths";
import { loanTerms } from "./loanTerms";

export type VehicleValue = { value: number; typed: boolean; price: number; down: number; rate: number; bought: string };

/**
 * A financed vehicle's value on a date: the typed value, else the on-road
 * price falling by the depreciation rate (15 % when not given) each year
 * since it was bought. Null unless a price or a value is known.
 */
export function vehicleValueNow(data: StoredData, date: string): VehicleValue | null {
  const price = finiteOrZero(data.on_road_price);
  const typedValue = finiteOrZero(data.vehicle_value);
  if (!(price > 0) && !(typedValue > 0)) return null;
  const bought = storedDate(data.disbursed_on) || loanTerms(data)?.disbursed || date;
  const rate = isFilled(data.depreciation) ? finiteOrZero(data.depreciation) : 15;
  const years = Math.max(0, daysBetween(bought, date) / 365.25);
  const typed = typedValue > 0;
  return {
    value: typed ? typedValue : price * (1 - rate / 100) ** years,
    typed,
    price,
    down: finiteOrZero(data.down_payment),
    rate,
    bought,
  };
}
