// What the SIP panel shows and saves: each plan's last instalments and how
// each was met, the monthly total, the suggestion, and a dialog's plan.
import {
  detectSipPattern,
  isRealPurchase,
  matchSipInstalments,
  sipAmountOn,
  sipDates,
  type SipPattern,
  type SipPlan,
  type SipPlanInput,
  type SipPurchase,
  withoutReversedRows,
} from "../../finance";
import type { Transaction } from "../../data";
import { addDays, daysBetween } from "../../format";
import { rateRule } from "../../ui";
import { SIP_START_REQUIRED, sipAmountRefusal, sipAmountRule } from "../sipAmount";

export type InstalmentStatus = "confirmed" | "recorded" | "expected" | "missed" | "waiting" | "removed";
export type InstalmentRow = { date: string; amount: number; status: InstalmentStatus; txn: Transaction | null };

const shownInstalments = 6;

const refOf = (plan: Pick<SipPlan, "id">, date: string) => `sip:${plan.id}:${date}`;
export const planRefPrefix = (plan: Pick<SipPlan, "id">) => `sip:${plan.id}:`;

/**
 * The purchase that met each instalment of the holding's plans without a row
 * of their own, by the instalment's reference. All plans are matched at once
 * by the statement matcher (date, amount and folio), so a purchase meets one
 * instalment of one plan: a second plan on the fund cannot claim the first's.
 */
function purchasesMet(plans: readonly SipPlan[], txns: readonly Transaction[], yesterday: string): Map<string, Transaction> {
  const own = new Set(txns.filter((t) => t.source === "sip").map((t) => t.source_ref));
  const refs: string[] = [];
  const expected: SipPurchase[] = [];
  for (const plan of plans) {
    for (const date of sipDates(plan, plan.start, yesterday)) {
      const ref = refOf(plan, date);
      if (own.has(ref)) continue;
      refs.push(ref);
      expected.push({ id: -refs.length, date, amount: sipAmountOn(plan, date), units: 1, type: "sip", folio: plan.folio });
    }
  }
  const real = txns.filter((t) => t.source !== "sip");
  // A bounced instalment and its reversal stand side by side in the ledger:
  // the pair met nothing, as the holding's own figures already count it.
  const purchases = withoutReversedRows(
    real.map((t) => ({ id: t.id, date: t.date, amount: t.amount_minor / 100, units: t.units, type: t.type, folio: t.folio })),
  );
  const match = matchSipInstalments(expected, purchases, {});
  const byId = new Map(real.map((t) => [t.id, t]));
  return new Map([...match.matched, ...match.changed].map((pair) => [refs[-pair.auto.id - 1], byId.get(pair.real.id)!]));
}

/** The plan's last six instalments up to yesterday, newest first; `plans` are all the holding's plans, this one among them. */
export function instalmentRows(plan: SipPlan, plans: readonly SipPlan[], txns: readonly Transaction[], today: string): InstalmentRow[] {
  const yesterday = addDays(today, -1);
  const dates = sipDates(plan, plan.start, yesterday).slice(-shownInstalments).reverse();
  const met = purchasesMet(plans, txns, yesterday);
  return dates.map((date) => {
    const own = txns.find((t) => t.source === "sip" && t.source_ref === refOf(plan, date));
    if (own) return { date, amount: own.amount_minor / 100, status: own.note?.startsWith("Not found in CAS") ? "missed" : "expected", txn: own };
    const bought = met.get(refOf(plan, date));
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
  const own = withoutReversedRows(
    txns
      .filter((t) => t.source !== "sip")
      .map((t) => ({ id: t.id, date: t.date, amount: t.amount_minor / 100, units: t.units, type: t.type, folio: t.folio })),
  );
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
