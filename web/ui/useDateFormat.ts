import { useSyncExternalStore } from "react";
import { type DateFormat, getDateFormat, subscribeDateFormat } from "../format";

/** The current typed-date format; the component renders again when it changes. */
export function useDateFormat(): DateFormat {
  return useSyncExternalStore(subscribeDateFormat, getDateFormat, getDateFormat);
}
