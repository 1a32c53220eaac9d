// What the loan's change dialogs save: an entry put into one of the data's
// lists, and the checks that keep a prepayment within what was owed.
import { loanOutstanding, storedList } from "../../finance";
import type { JsonObject } from "../../shell/data";

type StoredData = Readonly<Record<string, unknown>>;
import { formatMoney } from "../../shell/format";

/** The data with the list's entry at `remove` taken out and `add` put in, sorted by the text of `sortBy`. */
export function replaceInList(data: StoredData, key: string, sortBy: string, remove?: number, add?: JsonObject): JsonObject {
  const list = storedList(data[key]).filter((_, i) => i !== remove) as JsonObject[];
  if (add) list.push(add);
  list.sort((a, b) => String(a[sortBy] ?? "").localeCompare(String(b[sortBy] ?? "")));
  return { ...(data as JsonObject), [key]: list };
}

// Asked as if today were the end of time, so a typed outstanding never stands in for the schedule.
const endOfTime = "9999-12-31";

/** What the schedule says was owed on the date, a typed outstanding aside. */
export function owedOn(data: StoredData, date: string): number {
  return loanOutstanding(data, date, endOfTime);
}

export type PrepaymentForm = { date: string; amount: number | null; effect: "tenure" | "emi"; charge: number | null };

/** Why a prepayment cannot be saved, or null. */
export function prepaymentError(form: PrepaymentForm, disbursed: string, owed: number): string | null {
  if (form.amount === null || !(form.amount > 0)) return "Enter the amount you paid";
  if (!form.date || form.date < disbursed) return "Pick a date after the loan started";
  if (form.amount > owed + 1) return `Only ${formatMoney(owed)} was owed on that date`;
  return null;
}

/** Why a rate change cannot be saved, or null. */
export function rateChangeError(rate: number | null, from: string, disbursed: string): string | null {
  if (rate === null || !Number.isFinite(rate) || rate < 0 || rate > 40) return "Enter the new rate, like 8.25";
  if (!from || from < disbursed) return "Pick a date after the loan started";
  return null;
}
