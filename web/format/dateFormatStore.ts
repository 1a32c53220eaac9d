// The typed-date format: one value for the whole page, read from the
// `date_format` setting after unlock and changed from the settings page.

export const DATE_FORMATS = [
  { value: "dd/mm/yyyy", label: "DD/MM/YYYY" },
  { value: "dd-mmm-yyyy", label: "DD-Mon-YYYY" },
  { value: "yyyy-mm-dd", label: "YYYY-MM-DD" },
  { value: "mm/dd/yyyy", label: "MM/DD/YYYY" },
] as const;

export type DateFormat = (typeof DATE_FORMATS)[number]["value"];

let current: DateFormat = "dd/mm/yyyy";
const listeners = new Set<() => void>();

export function isDateFormat(value: unknown): value is DateFormat {
  return DATE_FORMATS.some((format) => format.value === value);
}

export function getDateFormat(): DateFormat {
  return current;
}

/** Makes a known format current and tells every subscriber; anything else is ignored. */
export function setDateFormat(format: unknown): void {
  if (!isDateFormat(format) || format === current) return;
  current = format;
  for (const listener of [...listeners]) listener();
}

/** Calls `listener` after every change; gives back the function that unsubscribes. */
export function subscribeDateFormat(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
