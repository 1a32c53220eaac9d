// The past of savings schemes known by a balance: PPF, EPF and SSY by their
// yearly credits; NPS by its statements, with yearly credits before the first.
import type { SchemeRateKey } from "../catalog";
import { isFilled, npsValueModel, type StoredData, toNumber, yearlyCreditModel } from "../maths";
import type { AssetModeller } from "./assetModel";
import type { TrackContext } from "./trackTypes";

const fallbackRate = 0.07;

/** The asset's own rate, else the user's for the scheme, else the built-in one. */
export function schemeRate(data: StoredData, scheme: SchemeRateKey, context: TrackContext): number {
  if (isFilled(data.rate)) return toNumber(data.rate) / 100;
  return context.rates[scheme] ?? context.defaultRates[scheme] ?? fallbackRate;
}

// PPF, EPF and Sukanya credit their interest each 31 March, as their holdings are valued.
export const balanceSchemeModel: AssetModeller = (data, context, type) => {
  const model = yearlyCreditModel(data, schemeRate(data, type as SchemeRateKey, context), context.asOf, "fy");
  return { ...model, estimated: true };
};

export const npsModel: AssetModeller = (data, context) => {
  const rate = schemeRate(data, "nps", context);
  const fromStatements = npsValueModel(data, rate, context.asOf, (point) =>
    yearlyCreditModel({ ...data, balance: point.value, as_of: point.date, contributed: point.contributed }, rate, point.date),
  );
  return { ...(fromStatements ?? yearlyCreditModel(data, rate, context.asOf)), estimated: true };
};
