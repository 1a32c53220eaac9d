// Readers of the JSON text the ledger keeps in its `data` columns and in
// settings. A value that is empty, unparsable or of the wrong shape reads as
// empty, so callers can use it without checking.
export type JsonObject = Record<string, unknown>;

export function isJsonObject(value: unknown): value is JsonObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The object in the text; an empty object for anything else ("", "null", "[1]", "5", broken JSON). */
export function parseJsonObject(text: string | null | undefined): JsonObject {
  const value = parseJson(text);
  return isJsonObject(value) ? value : {};
}

/** The list in the text; an empty list for anything else. */
export function parseJsonList(text: string | null | undefined): unknown[] {
  const value = parseJson(text);
  return Array.isArray(value) ? value : [];
}

function parseJson(text: string | null | undefined): unknown {
  if (!text) return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}
