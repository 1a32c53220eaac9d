// What a finished price refresh tells the user.
import type { PriceRefreshResult } from "../market";

export type RefreshToast = { tone: "ok" | "err"; text: string };

export function refreshToast(result: PriceRefreshResult): RefreshToast {
  if (result.errors.length > 0) return { tone: "err", text: result.errors[0] };
  let text = "Prices updated";
  const dividends = result.dividends ?? 0;
  if (dividends > 0) text += ` · ${dividends} ${dividends === 1 ? "dividend" : "dividends"} added`;
  if (result.failed.length > 0) text += ` · ${result.failed.length} couldn't be priced`;
  return { tone: "ok", text };
}
