// The form's footer line: what the asset is worth today as typed so far.
import type { AssetType } from "../finance";
import { formatMoney, parseAmount } from "../format";
import { type FormValues, numericKinds, visibleFields } from "./assetForm";

/** Their value needs today's gold price, which the form does not fetch. */
const pricedByGold = new Set(["gold", "sgb"]);

export function valuePreview(type: AssetType, initial: FormValues, typed: FormValues, bankDayCount: string | null, today: string): string {
  if (pricedByGold.has(type.type)) return "";
  const data: FormValues = { history: initial.history, _day_count: bankDayCount ?? undefined };
  for (const field of visibleFields(type, typed)) {
    const value = typed[field.key];
    data[field.key] = numericKinds.has(field.kind) ? parseAmount(value as string | number | null) : value;
  }
  let value: number;
  try {
    value = type.value(data, { asOf: today, goldPerGram: null, fx: () => 1, rates: {} }).value;
  } catch {
    return "";
  }
  if (!Number.isFinite(value) || value <= 0) return "";
  return `${type.liability ? "Outstanding today" : "Value today"} ≈ ${formatMoney(value)}`;
}
