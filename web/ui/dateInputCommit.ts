// What a DateInput does with its text when the user leaves the field or presses Enter.
import { DATE_FORMATS, type DateFormat, formatTypedDate, parseTypedDate } from "../format";

export type DateCommit =
  /** The field was emptied (iso ""), or holds a valid date (iso, and `text` rewritten in the format). */
  | { kind: "date"; iso: string; text: string }
  | { kind: "error"; error: string };

export function formatLabel(format: DateFormat): string {
  return DATE_FORMATS.find((entry) => entry.value === format)?.label ?? format;
}

export function commitDateText(text: string, format: DateFormat, min?: string, max?: string): DateCommit {
  if (text.trim() === "") return { kind: "date", iso: "", text: "" };
  const iso = parseTypedDate(text, format);
  if (!iso) return { kind: "error", error: `Use ${formatLabel(format)}` };
  if (min && iso < min) return { kind: "error", error: `On or after ${formatTypedDate(min, format)}` };
  if (max && iso > max) return { kind: "error", error: `On or before ${formatTypedDate(max, format)}` };
  return { kind: "date", iso, text: formatTypedDate(iso, format) };
}
