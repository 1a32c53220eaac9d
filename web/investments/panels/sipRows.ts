// What the SIP panel shows and saves: each plan's last instalments and how
// each was met, the monthly total, the suggestion, and a dialog's plan.
import { detectSipPattern, isRealPurchase, sipAmountOn, sipDates, type SipPattern, type SipPlan, type SipPlanInput } from "../../finance";
import type { Transaction } from "../../data";
import { addDays, daysBetween } from "../../format";
import { rateRule } from "../../ui";
import { SIP_START_REQUIRED, sipAmountRefusal, sipAmountRule } from "../sipAmount";

export type InstalmentStatus = "confirmed" | "recorded" | "expected" | "missed" | "waiting" | "removed";
export type InstalmentRow = { date: string; amount: number; status: InstalmentStatus; txn: Transaction | null };

const matchDays = 7;
const shownInstalments = 6;

const refOf = (plan: Pick<SipPlan, "id">, date: string) => `sip:${plan.id}:${date}`;
export const planRefPrefix = (plan: Pick<SipPlan, "id">) => `sip:${plan.id}:`;

/** The plan's last six instalments up to yesterday, newest first. */
export function instalmentRows(plan: SipPlan, txns: readonly Transaction[], today: string): InstalmentRow[] {
  const dates = sipDates(plan, plan.start, addDays(today, -1)).slice(-shownInstalments).reverse();
  const real = txns.filter((t) => t.source !== "sip" && isRealPurchase({ units: t.units, amount: t.amount_minor / 100, type: t.type }));
  return dates.map((date) => {
    const own = txns.find((t) => t.source === "sip" && t.source_ref === refOf(plan, date));
    if (own) return { date, amount: own.amount_minor / 100, status: own.note?.startsWith("Not found in CAS") ? "missed" : "expected", txn: own };
    const bought = real.find((t) => Math.abs(daysBetween(date, t.date)) <= matchDays);
    if (bought) return { date: bought.date, amount: bought.amount_minor / 100, status: bought.source === "cas" ? "confirmed" : "recorded", txn: bought };
    const written = plan.generatedThrough !== null && date <= plan.generatedThrough;
    return { date, amount: sipAmountOn(plan, date), status: written ? "removed" : "waiting", txn: null };
  });
}

const perMonth: Record<SipPlan["frequency"], number> = { monthly: 1, weekly: 52 / 12, quarterly: 1 / 3 };

/** What the active plans put in a month, at today's amounts. */
export function monthlyTotal(plans: readonly SipPlan[], today: string): number {
  return plans.filter((plan) => plan.status === "active").reduce((total, plan) => total + sipAmountOn(plan, today) * perMonth[plan.frequency], 0);
}

export function ordinal(day: number): string {
  const tens = day % 100;
  if (tens >= 11 && tens <= 13) return `${day}th`;
  return `${day}${({ 1: "st", 2: "nd", 3: "rd" } as Record<number, string>)[day % 10] ?? "th"}`;
}

const suggestionDays = 70;

/** A monthly SIP the purchases look like, while the latest is under 70 days old. */
export function sipSuggestion(txns: readonly Transaction[], today: string): SipPattern | null {
  const own = txns.filter((t) => t.source !== "sip").map((t) => ({ date: t.date, amount: t.amount_minor / 100, units: t.units, type: t.type }));
  const pattern = detectSipPattern(own);
  if (!pattern) return null;
  const latest = own.filter(isRealPurchase).reduce((last, t) => (t.date > last ? t.date : last), "");
  return latest && daysBetween(latest, today) < suggestionDays ? pattern : null;
}

export type SipForm = {
  amount: string;
  frequency: SipPlan["frequency"];
  day: string;
  start: string;
  end: string;
  stepUp: string;
  folio: string;
  addPast: boolean;
};

/** A yearly step-up in whole percent: 0 (none) up to 50 %, never text that is not a number. */
export const stepUpRule = rateRule({ allowZero: true });

const END_BEFORE_START = "On or after the first instalment";

/** The plan a dialog saves, or the error it shows. */
export function sipPlanToSave(
  form: SipForm,
  plan: Pick<SipPlanInput, "id" | "instrumentId" | "memberId" | "status" | "generatedThrough">,
  today: string,
): { plan: SipPlanInput } | { error: string } {
  const refusal =
    sipAmountRefusal(form.amount) ??
    (form.start ? null : SIP_START_REQUIRED) ??
    stepUpRule.check(form.stepUp) ??
    (form.end && form.end < form.start ? END_BEFORE_START : null);
  if (refusal) return { error: refusal };
  const amount = sipAmountRule.read(form.amount)!;
  const day = Math.trunc(Number(form.day));
  const isNew = !plan.id;
  const pastOffered = isNew && form.start < today;
  return {
    plan: {
      ...plan,
      status: isNew ? "active" : plan.status,
      amount,
      frequency: form.frequency,
      day: Number.isFinite(day) && day >= 1 ? Math.min(28, day) : 1,
      start: form.start,
      end: form.end || null,
      stepUp: (stepUpRule.read(form.stepUp) ?? 0) / 100,
      folio: form.folio.trim() || null,
      generatedThrough: isNew ? (pastOffered && form.addPast ? null : addDays(today, -1)) : plan.generatedThrough,
    },
  };
}
