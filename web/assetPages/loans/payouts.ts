// The payouts of a loan paid out over time (an education loan, a flat being
// built): the list the panel shows and the dialog edits, what the dialog
// saves and why it refuses.
import { type EducationLoanStatus, type LoanPayout, type LoanTerms, storedList } from "../../finance";
import type { JsonObject } from "../../data";
import { formatDate, formatMoney } from "../../format";
import { amountRule } from "../../ui";
import type { PanelLine } from "./PanelLines";
import { amountUpTo } from "./loanChanges";
import { monthsText } from "./loanTexts";

type StoredData = Readonly<Record<string, unknown>>;

/** The recorded payouts, else the ones the engine takes from the loan's first payout. */
export function payoutList(data: StoredData, terms: Pick<LoanTerms, "payouts">): LoanPayout[] {
  const recorded = storedList(data.disbursals);
  if (recorded.length === 0) return terms.payouts.map((payout) => ({ ...payout }));
  return recorded.map((entry) => ({ date: String(entry.date ?? ""), amount: Number(entry.amount) || 0 }));
}

export type PayoutRow = { index: number; date: string; label: string; amount: number; due: boolean };

/** Each payout with its number, or "Due" for one dated after today. */
export function payoutRows(list: readonly LoanPayout[], date: string): PayoutRow[] {
  return list.map((payout, index) => {
    const due = payout.date > date;
    return { index, date: payout.date, label: due ? "Due" : `Payout ${index + 1}`, amount: payout.amount, due };
  });
}

/** The line above the payouts: when the EMIs start while studying or building, else since when they run. */
export function payoutNote(status: EducationLoanStatus, education: boolean, date: string): string {
  if (!status.studying) return `Repaying since ${formatDate(status.emiStart)}`;
  const months = Math.max(0, Math.round((Date.parse(status.emiStart) - Date.parse(date)) / 86_400_000 / 30.44));
  return `${education ? "Studying" : "Being built"}: EMIs start ${formatDate(status.emiStart)}, in ${monthsText(months)}, at about ${formatMoney(status.firstEmi)} a month`;
}

export function payoutLines(status: EducationLoanStatus, preEmi: LoanTerms["preEmi"], education: boolean): PanelLine[] {
  const left = status.sanctioned - status.paidOut;
  const lines: PanelLine[] = [
    { label: "Sanctioned", value: formatMoney(status.sanctioned) },
    { label: "Paid out so far", value: formatMoney(status.paidOut) },
  ];
  if (left > 0.5) lines.push({ label: "Still to be paid out", value: formatMoney(left) });
  if (preEmi === "added") {
    lines.push(
      status.studying
        ? {
            label: "Interest built up so far",
            hint: "Added to the loan when the EMIs start. Paying it as you go keeps it from earning interest",
            value: formatMoney(status.builtUp),
          }
        : { label: "Interest added to the loan", value: formatMoney(status.builtUp) },
    );
  } else {
    lines.push({
      label: "Interest paid while studying",
      hint: education ? "Paid each month, so nothing is added to the loan" : "Pre-EMI interest, paid each month",
      value: formatMoney(status.interestPaid),
    });
  }
  return lines;
}

/** What the sanction leaves for the payout being entered, once the others are counted. */
export function payoutRoom(list: readonly LoanPayout[], principal: number, index?: number): { others: number; left: number } {
  const others = list.reduce((sum, payout, i) => (i === index ? sum : sum + payout.amount), 0);
  return { others, left: Math.max(0, principal - others) };
}

export const PAYOUT_AMOUNT = "Enter the amount paid out";
export const PAYOUT_DATE = "Enter the date";
const paidOut = amountRule({ tooLow: PAYOUT_AMOUNT });

/** Why a typed payout is refused, or null; a rounding half-rupee over the sanction is let through. */
export function payoutRefusal(text: string, principal: number, others: number): string | null {
  const sentence = `That's more than the ${formatMoney(principal)} sanctioned (${formatMoney(others)} already recorded)`;
  return amountUpTo(paidOut, text, principal + 0.5 - others, sentence);
}

/**
 * `withPayouts` on the stored list, the payout `was` (as the dialog read it)
 * found by its date and amount rather than its place, which a payout recorded
 * meanwhile elsewhere moves. Throws when it is no longer stored.
 */
export function withPayoutReplaced(stored: JsonObject, list: readonly LoanPayout[], was: LoanPayout | null, add?: LoanPayout): JsonObject {
  const at = was === null ? -1 : list.findIndex((payout) => payout.date === was.date && payout.amount === was.amount);
  if (was !== null && at < 0) throw new Error("This payout was changed in another window. Close this dialog and open it again to see it as stored.");
  return withPayouts(stored, list, at < 0 ? undefined : at, add);
}

/**
 * The stored data with the payout `was` replaced by `add`, checked against
 * the sanction as stored: throws the dialog's own sentence where payouts
 * recorded meanwhile in another window leave less of it than `add`, and the
 * changed-elsewhere sentence where `was` is no longer stored.
 */
export function withPayoutChecked(stored: JsonObject, terms: LoanTerms, was: LoanPayout | null, add?: LoanPayout): JsonObject {
  const list = payoutList(stored, terms);
  const data = withPayoutReplaced(stored, list, was, add);
  if (add) {
    const at = was === null ? -1 : list.findIndex((payout) => payout.date === was.date && payout.amount === was.amount);
    const { others } = payoutRoom(list, terms.principal, at < 0 ? undefined : at);
    const refusal = payoutRefusal(String(add.amount), terms.principal, others);
    if (refusal) throw new Error(refusal);
  }
  return data;
}

/**
 * The data with the payouts written out: the list without the entry at
 * `remove`, plus `add`, by date; the first payout's date becomes the loan's
 * and the single typed first payout gives way to the list.
 */
export function withPayouts(data: JsonObject, list: readonly LoanPayout[], remove?: number, add?: LoanPayout): JsonObject {
  const payouts = list.filter((_, i) => i !== remove).concat(add ? [add] : []);
  payouts.sort((a, b) => a.date.localeCompare(b.date));
  const { first_payout: _first, ...rest } = data;
  return { ...rest, disbursals: payouts.map(({ date, amount }) => ({ date, amount })), disbursed_on: payouts[0]?.date ?? rest.disbursed_on ?? null };
}
