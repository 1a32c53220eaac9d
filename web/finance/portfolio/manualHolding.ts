// One asset row valued by its asset type, in rupees.
import type { Asset } from "../../data";
import type { AssetType, AssetValue, ValuationContext } from "../catalog";
import type { StoredData } from "../maths";
import type { ManualHolding } from "./portfolioTypes";

/** The type's valuation; one that throws is worth nothing rather than failing the whole portfolio. */
export function safeValuation(type: AssetType, data: StoredData, context: ValuationContext): AssetValue {
  try {
    return type.value(data, context);
  } catch {
    return { value: 0, invested: 0 };
  }
}

/**
 * `latestRate` converts a foreign-currency asset (0 when its currency has no
 * rate); a bank balance converts inside its own valuation instead.
 */
export function manualHolding(
  asset: Asset,
  data: StoredData,
  type: AssetType,
  context: ValuationContext,
  latestRate: number,
): ManualHolding {
  const valuation = safeValuation(type, data, context);
  const factor = asset.currency !== "INR" && type.type !== "savings" ? latestRate : 1;
  return {
    asset,
    data,
    typeLabel: type.short,
    value: valuation.value * factor,
    invested: valuation.invested * factor,
    liability: type.liability === true,
    estimated: valuation.estimated === true,
    bucket: type.bucket,
    maturity: type.maturity?.(data) ?? asset.maturity_date ?? null,
    xirr: valuation.xirr ?? null,
  };
}
