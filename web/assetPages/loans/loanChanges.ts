// What the loan's change dialogs save: an entry put into one of the data's
// lists, and the checks that keep a prepayment within what was owed.
import { loanOutstanding, loanSchedule, loanSummary, storedList } from "../../finance";
import type { JsonObject } from "../../data";

type StoredData = Readonly<Record<string, unknown>>;
import { formatDate, formatMoney } from "../../format";
import { monthsBetweenEnds, monthsText } from "./loanTexts";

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

const totalInterest = (data: StoredData) => loanSchedule(data).reduce((sum, row) => sum + row.interest, 0);
const lastDate = (data: StoredData) => loanSchedule(data).at(-1)?.date ?? null;
/** The first EMI dated after `date`, else null. */
const emiAfter = (data: StoredData, date: string, skip = 0) => loanSchedule(data).filter((row) => row.kind === "emi" && row.date > date)[skip]?.emi ?? null;

/** What a prepayment would do: the interest it saves, and the sooner end or the lower EMI. */
export function prepaymentPreview(base: StoredData, candidate: StoredData, form: PrepaymentForm, today: string): string[] {
  const before = loanSummary(base, today);
  const after = loanSummary(candidate, today);
  if (!before || !after) return [];
  const lines = [`Saves ${formatMoney(Math.max(0, totalInterest(base) - totalInterest(candidate)))} of interest over the rest of the loan`];
  const [was, now] = [lastDate(base), lastDate(candidate)];
  if (form.effect === "tenure" && was && now && now < was) {
    lines.push(`Ends ${monthsText(monthsBetweenEnds(now, was))} sooner, on ${formatDate(now)}`);
  }
  if (form.effect === "emi") lines.push(`EMI goes from ${formatMoney(before.emi)} to ${formatMoney(emiAfter(candidate, form.date, 1) ?? after.emi)}`);
  return lines;
}

export type RateChangeForm = { from: string; rate: number | null; effect: "tenure" | "emi"; emi: number | null };

/** What a rate change would do to the end date, the EMI and the interest over the whole loan. */
export function rateChangePreview(base: StoredData, candidate: StoredData, form: RateChangeForm): string[] {
  const lines: string[] = [];
  const [was, now] = [lastDate(base), lastDate(candidate)];
  if ((form.effect === "tenure" || (form.emi ?? 0) > 0) && was && now) {
    const months = monthsBetweenEnds(was, now);
    lines.push(months === 0 ? "The end date stays where it was" : `The loan ends ${monthsText(months)} ${months > 0 ? "later" : "sooner"}, on ${formatDate(now)}`);
  }
  if (form.effect === "emi") {
    lines.push(`EMI goes from ${formatMoney(emiAfter(base, form.from) ?? 0)} to ${formatMoney(emiAfter(candidate, form.from) ?? 0)}`);
  }
  const change = totalInterest(candidate) - totalInterest(base);
  lines.push(`Interest over the whole loan ${change > 0 ? "rises" : "falls"} by ${formatMoney(Math.abs(change))}`);
  const raised = (data: StoredData) => loanSchedule(data).some((row) => row.raised);
  if (raised(candidate) && !raised(base)) lines.push("At this rate the old EMI wouldn't cover the interest, so the EMI is raised to finish on time");
  return lines;
}

export type ChargeForm = { date: string; kind: string; amount: number | null; financed: boolean; note: string };

/** Why a charge cannot be saved, or null. */
export function chargeError(form: ChargeForm): string | null {
  if (form.amount === null || !(form.amount > 0)) return "Enter the amount";
  if (!form.date) return "Enter the date";
  return null;
}

/** The stored charge: financed only when ticked, the note only when written. */
export function chargeItem(form: ChargeForm): JsonObject {
  const note = form.note.trim();
  return { date: form.date, kind: form.kind, amount: form.amount, ...(form.financed ? { financed: true } : {}), ...(note ? { note } : {}) };
}
