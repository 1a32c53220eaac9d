// A deposit's terms as its page shows them, and what correcting or redeeming one starts from.
import { type FdSummary, fdValueAfterTds, type ManualHolding, tdsPolicy } from "../../finance";
import { formatMoney, formatMoneyShort, parseAmount, today as todayOf } from "../../format";
import { amountRule, rateRule } from "../../ui";
import { currentTerm, depositDateBounds, renewalChecks } from "./renewFd";

type Data = ManualHolding["data"];

export const termStatusLabels = { renewed: "Renewed", active: "Active", matured: "Matured", closed: "Redeemed" } as const;

/** "Held 2.1 years over 2 terms · interest paid out ₹… · TDS ₹… (current term estimated)". */
export function heldLine(summary: FdSummary): string {
  const n = summary.terms.length;
  let line = `Held ${summary.years.toFixed(1)} years over ${n} ${n === 1 ? "term" : "terms"}`;
  if (summary.interestReceived > 0) line += ` · interest paid out ${formatMoney(summary.interestReceived)}`;
  if (summary.tdsPaid >= 1) {
    line += ` · TDS ${formatMoney(summary.tdsPaid)}`;
    if (summary.terms.some((term) => term.status === "active" && term.tds >= 1)) line += " (current term estimated)";
  }
  return line;
}

/** Under the "Terms" heading: that renewals start terms, and the currency of a deposit not in rupees. */
export function termsSub(termCount: number, currency: string | null | undefined): string | undefined {
  const parts = [termCount > 1 && "Each renewal starts a new term", currency && currency !== "INR" && `Amounts in ${currency}`].filter(Boolean);
  return parts.length > 0 ? parts.join(" · ") : undefined;
}

/** The money added (+) or taken out (−) at a renewal, in short rupees; null when it rolled over whole. */
export function addedBadge(added: number): string | null {
  if (Math.round(added) === 0) return null;
  return `${added > 0 ? "+" : "−"}${formatMoneyShort(Math.abs(added))}`;
}

export type TermEditForm = { principal: string; rate: string; start: string; maturity: string; renewed_on: string; received: string; tds: string };

/** The correction form of history term `index`, from what was stored and what the summary worked out. */
export function termEditForm(data: Data, summary: FdSummary, index: number): { form: TermEditForm; payoutTds: number; inferred: boolean } {
  const history = Array.isArray(data.history) ? (data.history as Data[]) : [];
  const term = history[index] ?? {};
  const worked = summary.terms[index];
  const payout = term.payout === "payout";
  const stored = Number(term.tds) || 0;
  const tds = payout ? stored : (worked?.tds ?? 0);
  const nextStart = index + 1 < history.length ? history[index + 1].start : data.start;
  return {
    form: {
      principal: String(term.principal ?? ""),
      rate: String(term.rate ?? ""),
      start: String(term.start ?? ""),
      maturity: String(term.maturity ?? ""),
      renewed_on: String(term.renewed_on || nextStart || ""),
      received: String(Math.round((Number(term.maturity_value) || 0) - tds)),
      tds: String(Math.round(tds)),
    },
    payoutTds: payout ? (worked?.tds ?? 0) - stored : 0,
    inferred: worked?.tdsInferred ?? false,
  };
}

/** What each figure of a term's correction refuses once typed, in the correction's own words where it has them. */
export const termEditChecks = {
  principal: amountRule({ tooLow: "Enter the deposit amount" }).check,
  rate: rateRule().check,
  received: amountRule({ tooLow: "Enter what the term paid out" }).check,
  tds: renewalChecks.tds,
};

/** What `correctFdTerm` is given: numbers (the fields have accepted them), 0 for an empty box, and the dates. */
export function termEdit(form: TermEditForm): Data {
  const number = (typed: string) => parseAmount(typed) ?? 0;
  return {
    principal: number(form.principal),
    rate: number(form.rate),
    start: form.start,
    maturity: form.maturity,
    renewed_on: form.renewed_on,
    received: number(form.received),
    tds: number(form.tds),
  };
}

/** Redeeming starts at the maturity once it has passed, else today, at the value after TDS on that day. */
export function redeemDefaults(data: Data, today = todayOf()): { date: string; amount: string } {
  const maturity = String(data.maturity ?? "");
  const date = maturity && maturity < today ? maturity : today;
  return { date, amount: redeemAmountOn(data, date) };
}

export function redeemAmountOn(data: Data, date: string): string {
  return date ? String(Math.round(fdValueAfterTds(currentTerm(data), date, tdsPolicy(data)).value)) : "";
}

const redeemAmount = amountRule({ tooLow: "Enter the amount" });
/** What the amount received refuses once typed: not a number, not above 0, past what the ledger holds. */
export const redeemAmountCheck = redeemAmount.check;

/**
 * Why a redemption on `date` cannot close the deposit as stored, or null:
 * the date falls before its current term began (a renewal saved since the
 * dialog opened moves that start), in the date field's own words.
 */
export function redeemDateRefusal(data: Data, date: string, noun: string): string | null {
  const { min, minMessage } = depositDateBounds(String(data.start ?? ""), noun);
  return min && date < min ? minMessage : null;
}

/** The deposit's data once redeemed on `date` for the accepted `amount`; every other key is kept. */
export function redeemedData(data: Data, date: string, amount: string): Data {
  return { ...data, closed: { date, amount: redeemAmount.read(amount) } };
}
