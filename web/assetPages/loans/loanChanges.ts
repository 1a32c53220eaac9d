// What the loan's change dialogs save: an entry put into one of the data's
// lists, and the checks that keep a prepayment within what was owed.
import { loanOutstanding, loanSchedule, loanSummary, storedList } from "../../finance";
import type { JsonObject } from "../../data";
import { formatDate, formatMoney } from "../../format";
import { amountRule, type DateBounds, rateRule, type ValueRule } from "../../ui";
import { monthsBetweenEnds, monthsText } from "./loanTexts";

type StoredData = Readonly<Record<string, unknown>>;

/** The data with the list's entry at `remove` taken out and `add` put in, sorted by the text of `sortBy`. */
export function replaceInList(data: StoredData, key: string, sortBy: string, remove?: number, add?: JsonObject): JsonObject {
  const list = storedList(data[key]).filter((_, i) => i !== remove) as JsonObject[];
  if (add) list.push(add);
  list.sort((a, b) => String(a[sortBy] ?? "").localeCompare(String(b[sortBy] ?? "")));
  return { ...(data as JsonObject), [key]: list };
}

/**
 * The stored data with `was` (the entry as the dialog read it) taken out of
 * the list and `add` put in. The entry is found by what it holds, not by its
 * place: a change recorded meanwhile in another window moves the places.
 * Throws when `was` is no longer stored (edited or deleted elsewhere), so
 * that nothing is written over what the other window saved.
 */
export function withEntryReplaced(stored: StoredData, key: string, sortBy: string, was: JsonObject | null, add?: JsonObject): JsonObject {
  const list = storedList(stored[key]);
  const at = was === null ? -1 : list.findIndex((entry) => JSON.stringify(entry) === JSON.stringify(was));
  if (was !== null && at < 0) throw new Error("This entry was changed in another window. Close this dialog and open it again to see it as stored.");
  return replaceInList(stored, key, sortBy, at < 0 ? undefined : at, add);
}

// Asked as if today were the end of time, so a typed outstanding never stands in for the schedule.
const endOfTime = "9999-12-31";

/** What the schedule says was owed on the date, a typed outstanding aside. */
export function owedOn(data: StoredData, date: string): number {
  return loanOutstanding(data, date, endOfTime);
}

export type PrepaymentForm = { date: string; amount: number | null; effect: "tenure" | "emi"; charge: number | null };

export const AFTER_START = "Pick a date after the loan started";

/** The dates a change of the loan takes: none before its first payout, and one is required. */
export function changeDateBounds(disbursed: string): DateBounds & { required: string } {
  return { min: disbursed, minMessage: AFTER_START, required: AFTER_START };
}

export const PREPAYMENT_AMOUNT = "Enter the amount you paid";
const prepaid = amountRule({ tooLow: PREPAYMENT_AMOUNT });

/** Why `text` is refused: by the rule, or with `sentence` for an amount above `limit`. */
export function amountUpTo(rule: ValueRule, text: string, limit: number, sentence: string): string | null {
  const refusal = rule.check(text);
  if (refusal || text.trim() === "") return refusal;
  return rule.read(text)! > limit ? sentence : null;
}

/** Why a typed prepayment is refused, or null: not a positive amount, or more than was owed (₹1 of rounding let through). */
export function prepaymentRefusal(text: string, owed: number): string | null {
  return amountUpTo(prepaid, text, owed + 1, `Only ${formatMoney(owed)} was owed on that date`);
}

/** Each prepayment's amount beside what the loan owed on its date with the others counted. */
function prepaymentRoom(data: StoredData): { entry: StoredData; date: string; amount: number; owed: number }[] {
  return storedList(data.prepayments).map((entry, i) => {
    const date = String(entry.date ?? "");
    return { entry, date, amount: Number(entry.amount) || 0, owed: owedOn(replaceInList(data, "prepayments", "date", i), date) };
  });
}

const sameEntry = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

/**
 * Why `data`, the loan as it would be stored with `added` among its
 * prepayments, cannot stand, or null (`was`: the loan before). `added` is
 * refused in the dialog's own sentence when it is more than was owed on its
 * date; a prepayment dated later that it pushes over what was owed then is
 * named. One that was over already before is left as it was.
 */
export function prepaymentsRefusal(was: StoredData, data: StoredData, added: JsonObject): string | null {
  const room = prepaymentRoom(data);
  const own = room.find(({ entry }) => sameEntry(entry, added));
  const refusal = own ? prepaymentRefusal(String(own.amount), own.owed) : null;
  if (refusal || !own) return refusal;
  const overBefore = prepaymentRoom(was).filter(({ amount, owed }) => amount > owed + 1);
  const pushed = room.find(
    ({ entry, date, amount, owed }) => entry !== own.entry && date >= own.date && amount > owed + 1 && !overBefore.some((before) => sameEntry(before.entry, entry)),
  );
  return pushed ? `That leaves the prepayment of ${formatMoney(pushed.amount)} on ${formatDate(pushed.date)} more than the ${formatMoney(pushed.owed)} owed then` : null;
}

/**
 * The stored data with the prepayment `was` (as the dialog read it) taken
 * out and `add` put in, checked against the loan as stored: throws the
 * refusal of `prepaymentsRefusal` where a prepayment recorded meanwhile in
 * another window leaves less owed than the dialog saw, and the
 * changed-elsewhere sentence where `was` is no longer stored.
 */
export function withPrepaymentReplaced(stored: StoredData, was: JsonObject | null, add: JsonObject): JsonObject {
  const data = withEntryReplaced(stored, "prepayments", "date", was, add);
  const refusal = prepaymentsRefusal(stored, data, add);
  if (refusal) throw new Error(refusal);
  return data;
}

export const NEW_RATE = "Enter the new rate, like 8.25";
// 0 is a rate a bank may set (a no-cost EMI); above 40 % is a typing slip.
const newRate = rateRule({ allowZero: true, max: 40 });

/** The new rate of a rate change: a number from 0 to 40, else the one sentence. */
export const rateChange = {
  check: (text: string) => (newRate.check(text) ? NEW_RATE : null),
  accepted: newRate.accepted,
  read: newRate.read,
};

/** Why a rate change cannot start on `from`: another one already starts that day (the edited one aside). */
export function rateChangeDayRefusal(base: StoredData, from: string): string | null {
  const taken = storedList(base.rate_changes).some((change) => change.from === from);
  return taken ? `A rate change from ${formatDate(from)} is already recorded: edit that one instead` : null;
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

export const CHARGE_AMOUNT = "Enter the amount";
export const CHARGE_DATE = "Enter the date";
/** A charge's amount, and a prepayment's charge (where 0 means none was paid). */
export const chargeAmount = amountRule({ tooLow: CHARGE_AMOUNT });
export const prepaymentCharge = amountRule({ allowZero: true });

/** The stored charge: financed only when ticked, the note only when written. */
export function chargeItem(form: ChargeForm): JsonObject {
  const note = form.note.trim();
  return { date: form.date, kind: form.kind, amount: form.amount, ...(form.financed ? { financed: true } : {}), ...(note ? { note } : {}) };
}
