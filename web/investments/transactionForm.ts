// What the transaction form starts with, works out and saves. Amounts here
// are rupees; the data layer stores them as paise.
import type { SipPlanInput } from "../finance";
import type { Transaction, TransactionFields } from "../data";
import { amountRule, priceRule, unitsRule } from "../ui";
import { SIP_START_REQUIRED, sipAmountRefusal, sipAmountRule } from "./sipAmount";
import { isTransactionType, unitSign } from "./transactionTypes";

export type TransactionDraft = {
  /** One of the form's types, or, for an edited row of another kind (a split, a demerger), that row's own type. */
  type: string;
  date: string;
  units: string;
  price: string;
  amount: string;
  folio: string;
};

export const UNITS_REQUIRED = "Enter the number of units";
export const AMOUNT_REQUIRED = "Enter the amount or the price per unit";
export const DATE_REQUIRED = "Enter the date";

export const unitsField = unitsRule({ tooLow: UNITS_REQUIRED });
export const priceField = priceRule();
export const amountField = amountRule();

/** Typed amounts within this of units × price are the worked-out amount, not a typed one. */
const sameAmount = 0.01;

const numberText = (n: number | null | undefined) => (n == null ? "" : String(n));

export function startDraft(edit: Transaction | null | undefined, lastPrice: number | null, today: string): TransactionDraft {
  if (!edit) return { type: "buy", date: today, units: "", price: numberText(lastPrice), amount: "", folio: "" };
  const amount = Math.abs(edit.amount_minor) / 100;
  const units = Math.abs(edit.units);
  const workedOut = edit.price != null && units > 0 ? units * edit.price : null;
  const amountIsWorkedOut = amount === 0 || (workedOut !== null && Math.abs(workedOut - amount) <= sameAmount);
  return {
    // A row of a kind the form does not offer (a split, a demerger) stays that kind: read as a buy or a dividend it would be rewritten as one.
    type: edit.type,
    date: edit.date,
    units: units === 0 ? "" : String(units),
    price: numberText(edit.price),
    amount: amountIsWorkedOut ? "" : String(amount),
    folio: edit.folio ?? "",
  };
}

/** A type the form writes itself; any other (an edited split or demerger row) keeps its units and amounts as stored. */
export const writesFigures = (type: string) => isTransactionType(type);
export const hasPriceField = (type: string) => writesFigures(type) && type !== "dividend" && type !== "bonus";
/** Whether the type takes units (a dividend does not; a kept row's units are not the form's). */
export const needsUnits = (type: string) => isTransactionType(type) && unitSign(type) !== 0;
export const hasUnitsField = (type: string) => type !== "dividend";
export const hasAmountField = (type: string) => type !== "bonus";

/** Units × price to the paisa when both hold accepted numbers, else null: a preview never draws on a refused text. */
export function workedOutAmount(draft: Pick<TransactionDraft, "units" | "price">): number | null {
  const units = unitsField.accepted(draft.units);
  const price = priceField.accepted(draft.price);
  // Units × price is rarely whole paise (55.578 × 89.97); what the ledger stores, and what the amount rule reads, is the paisa it rounds to.
  return units !== null && price !== null ? Math.round(units * price * 100) / 100 : null;
}

/** Amount ÷ price to 3 decimals, as text; empty unless both hold accepted numbers. */
export function unitsFromAmount(amount: string, price: string): string {
  const money = amountField.accepted(amount);
  const perUnit = priceField.accepted(price);
  if (money === null || perUnit === null) return "";
  return String(Math.round((money / perUnit) * 1000) / 1000);
}

/**
 * Why the amount field refuses to be left empty, or null when it may be: a
 * bonus has no amount, and an empty amount is units × price, which must
 * itself be an amount the ledger takes.
 */
export function emptyAmountRefusal(draft: TransactionDraft): string | null {
  if (!hasAmountField(draft.type) || !writesFigures(draft.type)) return null;
  const worked = hasPriceField(draft.type) ? workedOutAmount(draft) : null;
  return worked === null ? AMOUNT_REQUIRED : amountField.check(String(worked));
}

export type SaveOutcome = { ok: true; fields: TransactionFields } | { ok: false; error: string };

const refused = (error: string): SaveOutcome => ({ ok: false, error });

/**
 * The row to store, signed by its type: money received is negative, a bonus
 * costs nothing. A price the user did not type (the last price, a looked-up
 * one) only works out a missing amount: with units and an amount given, the
 * price is what was really paid or received per unit. Every figure passes the
 * value rules first; a refused one saves nothing (the form shows the same
 * sentence at its field).
 */
export function transactionToSave(draft: TransactionDraft, priceTyped: boolean): SaveOutcome {
  if (!isTransactionType(draft.type)) return refused("Pick the type of transaction");
  if (!draft.date) return refused(DATE_REQUIRED);
  const sign = unitSign(draft.type);
  let units = 0;
  if (sign !== 0) {
    const refusal = draft.units.trim() === "" ? UNITS_REQUIRED : unitsField.check(draft.units);
    if (refusal) return refused(refusal);
    units = unitsField.read(draft.units)!;
  }
  // Dividends and bonuses have no price field: a price left in the draft is not the user's.
  const pricePart = priceTyped && hasPriceField(draft.type) ? draft.price : "";
  const priceRefusal = priceField.check(pricePart);
  if (priceRefusal) return refused(priceRefusal);
  let amount = 0;
  if (draft.type !== "bonus") {
    const refusal = draft.amount.trim() === "" ? emptyAmountRefusal(draft) : amountField.check(draft.amount);
    if (refusal) return refused(refusal);
    amount = amountField.read(draft.amount) ?? workedOutAmount(draft)!;
  }
  const typedPrice = priceField.read(pricePart);
  const price = typedPrice ?? (units > 0 && amount > 0 ? amount / units : null);
  return {
    ok: true,
    fields: {
      date: draft.date,
      type: draft.type,
      units: sign * units,
      price,
      amount: sign === 1 ? amount : -amount,
      folio: draft.folio.trim() || null,
    },
  };
}

/**
 * What saving an edited row stores: only what the user changed. While the
 * type and the figures are as the form showed them, the row keeps its stored
 * type, units, price and amount to the paisa (a split stays a split, a
 * looked-up price never re-prices it); the folio likewise.
 */
export function editToSave(row: Transaction, start: TransactionDraft, draft: TransactionDraft, priceTyped: boolean): SaveOutcome {
  const folio = draft.folio === start.folio ? row.folio : draft.folio.trim() || null;
  const figuresKept = draft.type === start.type && draft.units === start.units && draft.price === start.price && draft.amount === start.amount;
  if (figuresKept || !writesFigures(draft.type)) {
    if (!draft.date) return refused(DATE_REQUIRED);
    return { ok: true, fields: { date: draft.date, type: row.type, units: row.units, price: row.price, amount: row.amount_minor / 100, folio } };
  }
  const outcome = transactionToSave(draft, priceTyped);
  return outcome.ok ? { ok: true, fields: { ...outcome.fields, folio } } : outcome;
}

export type SipDraft = { amount: string; start: string; folio: string };

/** A monthly plan from its first instalment; day 29 to 31 fall to 28 so that every month has the day. */
export function sipDay(start: string): number {
  return Math.min(Number(start.slice(8, 10)), 28);
}

export type SipOutcome = { ok: true; plan: SipPlanInput } | { ok: false; error: string };

export function sipPlanToSave(draft: SipDraft, instrumentId: number, memberId: number): SipOutcome {
  const refusal = sipAmountRefusal(draft.amount) ?? (draft.start ? null : SIP_START_REQUIRED);
  if (refusal) return { ok: false, error: refusal };
  return {
    ok: true,
    plan: {
      instrumentId,
      memberId,
      folio: draft.folio.trim() || null,
      amount: sipAmountRule.read(draft.amount)!,
      frequency: "monthly",
      day: sipDay(draft.start),
      start: draft.start,
      end: null,
      status: "active",
      stepUp: 0,
      generatedThrough: null,
    },
  };
}
