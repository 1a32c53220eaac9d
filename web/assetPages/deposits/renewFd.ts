// Renewing a deposit: the dialog's defaults, its checks and the data it saves.
import { fdDayCount, fdValueAfterTds, type ManualHolding, tdsPolicy } from "../../finance";
import { addMonths } from "../../format";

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
export type RenewalErrors = Partial<Record<keyof RenewalForm, string>>;

const amountOf = (typed: string) => (typed.trim() === "" ? NaN : Number(typed.replace(/,/g, "")));

/** "71% looks high. Did you mean 7.10%?" for a rate typed ten times too large; null when it reads as a rate. */
export function rateWarning(typed: string): string | null {
  if (typed.trim() === "") return "Enter the new rate";
  const rate = Number(typed);
  if (!Number.isFinite(rate)) return "Enter the new rate";
  return rate > 50 ? `${typed.trim()}% looks high. Did you mean ${(rate / 10).toFixed(2)}%?` : null;
}

export function renewalErrors(form: RenewalForm, currentStart: string, noun: string): RenewalErrors {
  const errors: RenewalErrors = {};
  if (!form.date) errors.date = "Enter the date";
  else if (currentStart && form.date < currentStart) errors.date = `Can't be before the ${noun} started`;
  if (!(amountOf(form.received) > 0)) errors.received = "Enter the amount";
  if (form.tds.trim() !== "") {
    const tds = amountOf(form.tds);
    if (!Number.isFinite(tds)) errors.tds = "Enter a number";
    else if (tds < 0) errors.tds = "Can't be negative";
  }
  if (!(amountOf(form.amount) > 0)) errors.amount = "Enter the amount";
  const rate = rateWarning(form.rate);
  if (rate) errors.rate = rate;
  if (!form.maturity) errors.maturity = "Required";
  else if (form.date && !(form.maturity > form.date)) errors.maturity = "Must be after the renewal date";
  return errors;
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
    rate: Number(form.rate),
    start: form.date,
    maturity: form.maturity,
  };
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
