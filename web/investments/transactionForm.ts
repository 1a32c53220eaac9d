// What the transaction form starts with, works out and saves. Amounts here
// are rupees; the data layer stores them as paise.
import type { SipPlanInput } from "../finance";
import type { Transaction, TransactionFields } from "../data";
import { parseAmount } from "../format";
import { isTransactionType, type TransactionType, unitSign } from "./transactionTypes";

export type TransactionDraft = {
  type: TransactionType;
  date: string;
  units: string;
  price: string;
  amount: string;
  folio: string;
};

/** Typed amounts within this of units × price are the worked-out amount, not a typed one. */
const sameAmount = 0.01;

function startType(row: Pick<Transaction, "type" | "units">): TransactionType {
  if (isTransactionType(row.type)) return row.type;
  if (row.units < 0) return "sell";
  return row.units > 0 ? "buy" : "dividend";
}

const numberText = (n: number | null | undefined) => (n == null ? "" : String(n));

export function startDraft(edit: Transaction | null | undefined, lastPrice: number | null, today: string): TransactionDraft {
  if (!edit) return { type: "buy", date: today, units: "", price: numberText(lastPrice), amount: "", folio: "" };
  const amount = Math.abs(edit.amount_minor) / 100;
  const units = Math.abs(edit.units);
  const workedOut = edit.price != null && units > 0 ? units * edit.price : null;
  const amountIsWorkedOut = amount === 0 || (workedOut !== null && Math.abs(workedOut - amount) <= sameAmount);
  return {
    type: startType(edit),
    date: edit.date,
    units: units === 0 ? "" : String(units),
    price: numberText(edit.price),
    amount: amountIsWorkedOut ? "" : String(amount),
    folio: edit.folio ?? "",
  };
}

export const hasPriceField = (type: TransactionType) => type !== "dividend" && type !== "bonus";
export const hasUnitsField = (type: TransactionType) => type !== "dividend";
export const hasAmountField = (type: TransactionType) => type !== "bonus";

/** Units × price when both are typed, else null. */
export function workedOutAmount(draft: Pick<TransactionDraft, "units" | "price">): number | null {
  const units = parseAmount(draft.units);
  const price = parseAmount(draft.price);
  return units !== null && price !== null ? units * price : null;
}

/** Amount ÷ price to 3 decimals, as text; empty when either is missing or the price is not positive. */
export function unitsFromAmount(amount: string, price: string): string {
  const money = parseAmount(amount);
  const perUnit = parseAmount(price);
  if (money === null || perUnit === null || perUnit <= 0) return "";
  return String(Math.round((money / perUnit) * 1000) / 1000);
}

export type SaveOutcome = { ok: true; fields: TransactionFields } | { ok: false; error: string };

/**
 * The row to store, signed by its type: money received is negative, a bonus
 * costs nothing. A price the user did not type (the last price, a looked-up
 * one) only works out a missing amount: with units and an amount given, the
 * price is what was really paid or received per unit.
 */
export function transactionToSave(draft: TransactionDraft, priceTyped: boolean): SaveOutcome {
  const sign = unitSign(draft.type);
  const units = parseAmount(draft.units);
  if (sign !== 0 && (units === null || units <= 0)) return { ok: false, error: "Enter the number of units" };
  const amount = draft.type === "bonus" ? null : (parseAmount(draft.amount) ?? workedOutAmount(draft));
  if (draft.type !== "bonus" && amount === null) return { ok: false, error: "Enter the amount or the price per unit" };
  const heldUnits = sign === 0 ? 0 : units!;
  // Dividends and bonuses have no price field: a price left in the draft is not the user's.
  const typedPrice = priceTyped && hasPriceField(draft.type) ? parseAmount(draft.price) : null;
  const price = typedPrice ?? (heldUnits > 0 && amount !== null ? amount / heldUnits : null);
  const money = Math.abs(amount ?? 0);
  return {
    ok: true,
    fields: {
      date: draft.date,
      type: draft.type,
      units: sign * heldUnits,
      price,
      amount: draft.type === "bonus" ? 0 : sign === 1 ? money : -money,
      folio: draft.folio.trim() || null,
    },
  };
}

export type SipDraft = { amount: string; start: string; folio: string };

/** A monthly plan from its first instalment; day 29 to 31 fall to 28 so that every month has the day. */
export function sipDay(start: string): number {
  return Math.min(Number(start.slice(8, 10)), 28);
}

export type SipOutcome = { ok: true; plan: SipPlanInput } | { ok: false; error: string };

export function sipPlanToSave(draft: SipDraft, instrumentId: number, memberId: number): SipOutcome {
  const amount = parseAmount(draft.amount);
  if (amount === null || amount <= 0) return { ok: false, error: "Enter the SIP amount" };
  return {
    ok: true,
    plan: {
      instrumentId,
      memberId,
      folio: draft.folio.trim() || null,
      amount,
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
