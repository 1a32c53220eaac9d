// Manual holdings for the page tests, valued the way the portfolio values them.
import { assetCatalog, type ManualHolding } from "../finance";
import type { Asset } from "../data";

export function holding(type: string, data: Record<string, unknown>, asset: Partial<Asset> = {}, values: Partial<ManualHolding> = {}): ManualHolding {
  const t = assetCatalog[type];
  const row: Asset = {
    id: 1,
    member_id: 1,
    type,
    name: `${type} one`,
    institution: null,
    currency: "INR",
    data: JSON.stringify(data),
    nominee: null,
    maturity_date: null,
    is_closed: 0,
    notes: null,
    created_at: "",
    updated_at: "",
    ...asset,
  };
  const valued = t.value(data, { asOf: "2026-06-01", goldPerGram: null, fx: () => 1, rates: {} });
  return {
    asset: row,
    data,
    typeLabel: t.short,
    value: valued.value,
    invested: valued.invested,
    liability: t.liability === true,
    estimated: valued.estimated === true,
    bucket: t.bucket,
    maturity: t.maturity?.(data) ?? null,
    xirr: valued.xirr ?? null,
    ...values,
  };
}
