// What a DateInput does with its text when the user leaves the field or presses Enter.
import { DATE_FORMATS, type DateFormat, formatTypedDate, parseTypedDate } from "../format";

/** The dates a field takes, and the screen's own sentences for those it does not. */
export type DateBounds = {
  /** The first date taken (ISO). */
  min?: string;
  /** The last date taken (ISO). */
  max?: string;
  /** Said of a date before `min`, instead of "On or after <min>": "Pick a date after the loan started". */
  minMessage?: string;
  /** Said of a date after `max`, instead of "On or before <max>". */
  maxMessage?: string;
  /** Why a date within the bounds is still refused (a day that already has an entry), or null. */
  check?: (iso: string) => string | null;
};

export type DateCommit =
  /** The field was emptied (iso ""), or holds a date it takes (iso, and `text` rewritten in the format). */
  | { kind: "date"; iso: string; text: string }
  | { kind: "error"; error: string };

export function formatLabel(format: DateFormat): string {
  return DATE_FORMATS.find((entry) => entry.value === format)?.label ?? format;
}

/** Why `iso` is refused by the bounds, or null when they take it. */
export function dateRefusal(iso: string, format: DateFormat, bounds: DateBounds): string | null {
  if (bounds.min && iso < bounds.min) return bounds.minMessage ?? `On or after ${formatTypedDate(bounds.min, format)}`;
  if (bounds.max && iso > bounds.max) return bounds.maxMessage ?? `On or before ${formatTypedDate(bounds.max, format)}`;
  return bounds.check?.(iso) ?? null;
}

export function commitDateText(text: string, format: DateFormat, bounds: DateBounds = {}): DateCommit {
  if (text.trim() === "") return { kind: "date", iso: "", text: "" };
  const iso = parseTypedDate(text, format);
  if (!iso) return { kind: "error", error: `Use ${formatLabel(format)}` };
  const refusal = dateRefusal(iso, format, bounds);
  if (refusal) return { kind: "error", error: refusal };
  return { kind: "date", iso, text: formatTypedDate(iso, format) };
}
