// The last day of a date's month.
import { addDays, addMonths } from "../../format";

export function monthEnd(date: string): string {
  return addDays(addMonths(`${date.slice(0, 7)}-01`, 1), -1);
}
