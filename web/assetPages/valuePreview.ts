// The form's footer line: what the asset is worth today as typed so far.
import type { AssetType } from "../finance";
import { formatMoney, parseAmount } from "../format";
import { type FormValues, visibleFields } from "./assetForm";
import { assetFieldCheck, numericKinds } from "./assetFieldRules";

/** Their value needs today's gold price, which the form does not fetch. */
const pricedByGold = new Set(["gold", "sgb"]);

export function valuePreview(type: AssetType, initial: FormValues, typed: FormValues, bankDayCount: string | null, today: string): string {
  if (pricedByGold.has(type.type)) return "";
  const data: FormValues = { history: initial.history, _day_count: bankDayCount ?? undefined };
  for (const field of visibleFields(type, typed)) {
    const value = typed[field.key];
    if (!numericKinds.has(field.kind)) {
      data[field.key] = value;
      continue;
    }
    // Drawn only from what the form would save: a refused figure shows no value at all rather than a wrong one.
    if (value != null && assetFieldCheck(type, field)?.(String(value))) return "";
    data[field.key] = parseAmount(value as string | number | null);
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
