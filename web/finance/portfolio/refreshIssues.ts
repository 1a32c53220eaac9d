// The price refresh's note of what it could not fetch (setting `prices_refresh_failed`).
import { isJsonObject } from "../../data";
import type { RefreshIssues } from "./portfolioTypes";

/** Null unless the text is a JSON object whose `holdings` is a number. */
export function parseRefreshIssues(text: string | null | undefined): RefreshIssues | null {
  let value: unknown;
  try {
    value = JSON.parse(text ?? "");
  } catch {
    return null;
  }
  if (!isJsonObject(value) || typeof value.holdings !== "number") return null;
  return { holdings: value.holdings, sources: typeof value.sources === "number" ? value.sources : 0 };
}
