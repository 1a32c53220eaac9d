// Renewing a deposit: the dialog's defaults, its checks and the data it saves.
import { fdDayCount, fdValueAfterTds, type ManualHolding, tdsPolicy } from "../../finance";
import { addMonths, parseAmount } from "../../format";
import { amountRule, rateRule } from "../../ui";

type StoredDataLike = ManualHolding["data"];

/**
 * Whole calendar months from `from` to `to`, one less when the later day of
 * the month is not reached; at least 1, and 12 when either date is missing.
 */
export function monthsBetween(from: string | null | undefined, to: string | null | undefined): number {
  if (!from || !to) return 12;
  const [fy, fm, fd] = from.split("-").map(Number);
  const [ty, tm, td] = to.split("-").map(Number);
  const months = (ty - fy) * 12 + (tm - fm) - (td < fd ? 1 : 0);
  return Number.isFinite(months) ? Math.max(1, months) : 12;
}

/** The current term as the renewal moves it into the history. */
export function currentTerm(data: StoredDataLike): StoredDataLike {
  const term: StoredDataLike = {};
  for (const key of ["principal", "rate", "start", "maturity", "compounding", "payout", "payout_freq"]) if (key in data) term[key] = data[key];
  const dayCount = fdDayCount(data);
  if (dayCount) term.day_count = dayCount;
  return term;
}

export type RenewalDefaults = { received: string; tds: string; amount: string; maturity: string };

/** What the dialog shows for a renewal on `date` until the user types over it. */
export function renewalDefaults(data: StoredDataLike, date: string): RenewalDefaults {
  const term = currentTerm(data);
  const months = monthsBetween(String(data.start ?? ""), String(data.maturity ?? ""));
  const { value, tds } =
    data.payout === "payout" ? { value: Number(data.principal) || 0, tds: 0 } : date ? fdValueAfterTds(term, date, tdsPolicy(data)) : { value: 0, tds: 0 };
  const received = String(Math.round(value));
  return { received, tds: String(Math.round(tds)), amount: received, maturity: date ? addMonths(date, months) : "" };
}

export type RenewalForm = { date: string; received: string; tds: string; amount: string; rate: string; maturity: string };

// Read only after the checks below have accepted the text; an empty TDS box is none.
const amountOf = (typed: string) => parseAmount(typed) ?? NaN;

/** "71% looks high. Did you mean 7.10%?" for a rate typed ten times too large; null when it reads as a rate. */
export function rateWarning(typed: string): string | null {
  if (typed.trim() === "") return "Enter the new rate";
  const rate = parseAmount(typed);
  if (rate === null) return "Enter the new rate";
  return rate > 50 ? `${typed.trim()}% looks high. Did you mean ${(rate / 10).toFixed(2)}%?` : null;
}

const receivedRule = amountRule({ tooLow: "Enter the amount" });
const tdsRule = amountRule({ allowZero: true });
const newRateRule = rateRule();

/** What each typed figure of the renewal refuses once something is typed; an empty box is its field's `required` sentence. */
export const renewalChecks = {
  received: receivedRule.check,
  amount: receivedRule.check,
  tds: (text: string): string | null => {
    const tds = parseAmount(text);
    if (tds === null) return text.trim() === "" ? null : "Enter a number";
    return tds < 0 ? "Can't be negative" : tdsRule.check(text);
  },
  rate: (text: string): string | null => rateWarning(text) ?? newRateRule.check(text),
};

/** The figure a box holds for a hint beside it: 0 when empty, null while the box refuses its text, so no hint is drawn from it. */
export function hintFigure(text: string, check: (text: string) => string | null): number | null {
  return check(text) ? null : (parseAmount(text) ?? 0);
}

/** Why a new maturity cannot end the renewed term, or null. */
export function maturityRefusal(date: string, maturity: string): string | null {
  return date && !(maturity > date) ? "Must be after the renewal date" : null;
}

/**
 * The deposit after the renewal: the current term joins the history with
 * what it paid before TDS (`maturity_value` = received + TDS), and the new
 * term takes its place; every other key is kept.
 */
export function renewedData(data: StoredDataLike, form: RenewalForm): StoredDataLike {
  const received = amountOf(form.received);
  const tds = form.tds.trim() === "" ? 0 : amountOf(form.tds);
  const history = Array.isArray(data.history) ? data.history : [];
  return {
    ...data,
    history: [...history, { ...currentTerm(data), maturity_value: received + tds, tds, renewed_on: form.date }],
    principal: amountOf(form.amount),
    rate: amountOf(form.rate),
    start: form.date,
    maturity: form.maturity,
  };
}

/** The date a renewal or a redemption takes: any day from the current term's start on, never none. */
export function depositDateBounds(start: string, noun: string): { required: string; min?: string; minMessage: string } {
  return { required: "Enter the date", min: start || undefined, minMessage: `Can't be before the ${noun} started` };
}

/** A post-office deposit is a "deposit" paid by "the post office"; every other one an "FD" paid by "the bank". */
export function depositWords(type: string): { noun: string; payer: string } {
  return type === "small_saving" ? { noun: "deposit", payer: "the post office" } : { noun: "FD", payer: "the bank" };
}

/** The defaults that follow a new renewal date: only the fields not typed in, the amount following received. */
export function followDate(
  data: StoredDataLike,
  form: RenewalForm,
  typed: ReadonlySet<keyof RenewalForm>,
  date: string,
): RenewalForm {
  const next = { ...form, date };
  const defaults = renewalDefaults(data, date);
  if (!typed.has("received")) next.received = defaults.received;
  if (!typed.has("tds")) next.tds = defaults.tds;
  if (!typed.has("amount")) next.amount = next.received;
  if (!typed.has("maturity") && date) next.maturity = defaults.maturity;
  return next;
}
