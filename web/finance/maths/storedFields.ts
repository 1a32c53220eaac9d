// Reading the loosely typed JSON `data` of an asset: fields may be missing,
// blank, or of the wrong type, and the engine must answer anyway.

export type StoredData = Record<string, unknown>;

/** Present and not empty text ("" and null mean the user left it blank). */
export function isFilled(value: unknown): boolean {
  return value !== undefined && value !== null && value !== "";
}

/** The ISO date a stored field holds (its first ten characters), or "". */
export function storedDate(value: unknown): string {
  return typeof value === "string" && /^\d{4}-\d{2}-\d{2}/.test(value) ? value.slice(0, 10) : "";
}

/** A stored text field, or "" when it is not text. */
export function storedText(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/** The records of a stored list; a missing or malformed list is empty. */
export function storedList(value: unknown): StoredData[] {
  return Array.isArray(value) ? value.filter((item): item is StoredData => isRecord(item)) : [];
}

export function isRecord(value: unknown): value is StoredData {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The later / earlier of two ISO texts (dates compare as text). */
export function laterDate(a: string, b: string): string {
  return a > b ? a : b;
}

export function earlierDate(a: string, b: string): string {
  return a < b ? a : b;
}
