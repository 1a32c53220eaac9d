// The "Details" list of an asset's page, and a deposit's summary in rupees.
import { type AssetType, type FdSummary, fdSummary, type ManualHolding, withPostOfficeDefaults } from "../finance";
import { formatFieldValue } from "./assetRecord";

export type DetailLine = { key: string; label: string; value: string; href?: string };

export const isDeposit = (type: string) => type === "fd" || type === "small_saving";

/** Every field of the type with a value and shown for this data, the id field aside; a property links to its page. */
export function detailLines(type: AssetType, data: Record<string, unknown>, names: ReadonlyMap<number, string>): DetailLine[] {
  return type.fields
    .filter((field) => field.key !== type.idField && (!field.showIf || field.showIf(data)))
    .filter((field) => data[field.key] !== undefined && data[field.key] !== null && data[field.key] !== "")
    .map((field) => {
      const value = data[field.key];
      if (field.kind === "property") {
        const id = Number(value);
        return { key: field.key, label: field.label, value: names.get(id) ?? "A property", href: `/property/${id}` };
      }
      return { key: field.key, label: field.labelFor?.(data) ?? field.label, value: formatFieldValue(field, value) };
    });
}

/**
 * A deposit's summary on the date; for one in another currency the amounts
 * are turned into rupees at the day's rate (0 when the rate is unknown).
 */
export function depositSummaryOf(m: ManualHolding, date: string, fxAt: (currency: string, date: string) => number): FdSummary | null {
  if (!isDeposit(m.asset.type)) return null;
  const data = m.asset.type === "small_saving" ? withPostOfficeDefaults(m.data) : m.data;
  const summary = fdSummary(data, date);
  if (m.asset.currency === "INR") return summary;
  const rate = fxAt(m.asset.currency, date);
  const factor = Number.isFinite(rate) ? rate : 0;
  return {
    ...summary,
    invested: summary.invested * factor,
    gain: summary.gain * factor,
    redeemed: summary.redeemed === null ? null : summary.redeemed * factor,
  };
}

