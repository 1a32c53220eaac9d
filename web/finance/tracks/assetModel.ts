// A manual asset's past as its type models it, in the asset's own currency:
// what the track of the asset is built from.
import type { CashFlow, StoredData } from "../maths";
import type { TrackContext } from "./trackTypes";

export type AssetModel = {
  value: (date: string) => number;
  /** Positive put in, negative taken out or paid out. */
  money: CashFlow[];
  estimated: boolean;
  cash?: CashFlow[];
};

/** Null when the data lacks what the model needs. */
export type AssetModeller = (data: StoredData, context: TrackContext, type: string) => AssetModel | null;

/** The same amount on every date, no money: what is known is only today's figure. */
export function constantModel(value: number): AssetModel {
  return { value: () => value, money: [], estimated: true };
}
