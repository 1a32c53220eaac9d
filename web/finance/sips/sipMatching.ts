// Pairing a plan's expected instalments with real purchases: a statement's
// purchase confirms an instalment when it lies within a week of it (and in
// the same folio when both name one), for about the same amount.
import { daysBetween } from "../../format";
import { mergerInType, transmissionInType } from "../gains/transactionTypes";

/** A purchase or expected instalment; `amount` in rupees. */
export type SipPurchase = { id: number; date: string; amount: number; units: number; type: string; folio: string | null };

export type SipPair = { auto: SipPurchase; real: SipPurchase };

export type SipMatch = {
  /** Confirmed: the amounts agree within 2 %. */
  matched: SipPair[];
  /** A purchase stands for the instalment, for another amount. */
  changed: SipPair[];
  /** No purchase, though the instalment lies within the period. */
  missed: SipPurchase[];
  /** No purchase, outside the period: it may still come. */
  pending: SipPurchase[];
};

/** Bounds of the period a statement covers, both included; an absent bound is open. */
export type SipPeriod = { from?: string | null; to?: string | null };

// A reversal that adds units takes back a redemption: no money went in.
// Units carried in by a transmission or merger were bought by someone, or
// in some scheme, before.
const notPurchases = new Set(["bonus", "dividend_reinvest", "switch_in", "opening", "demerger_in", "reversal", transmissionInType, mergerInType]);
const windowDays = 7;
const sameAmount = 0.02;

export function isRealPurchase(transaction: Pick<SipPurchase, "units" | "amount" | "type">): boolean {
  return transaction.units > 0 && transaction.amount > 0 && !notPurchases.has(transaction.type);
}

/**
 * Takes the expected instalments in date order; each takes the untaken real
 * purchase that scores lowest: days apart, plus 100 when the amounts differ
 * by more than 2 %, plus the relative difference. A tie keeps the earlier
 * purchase in the list.
 */
export function matchSipInstalments(expected: SipPurchase[], actual: SipPurchase[], period: SipPeriod): SipMatch {
  const purchases = actual.filter(isRealPurchase);
  const taken = new Set<number>();
  const match: SipMatch = { matched: [], changed: [], missed: [], pending: [] };
  const inOrder = [...expected].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  for (const auto of inOrder) {
    let best: { index: number; score: number; difference: number } | null = null;
    for (const [index, real] of purchases.entries()) {
      if (taken.has(index)) continue;
      const days = Math.abs(daysBetween(auto.date, real.date));
      if (days > windowDays) continue;
      if (auto.folio && real.folio && auto.folio !== real.folio) continue;
      const difference = Math.abs(real.amount - auto.amount) / Math.max(1, auto.amount);
      const score = days + (difference <= sameAmount ? 0 : 100) + difference;
      if (!best || score < best.score) best = { index, score, difference };
    }
    if (best) {
      const { index, difference } = best;
      taken.add(index);
      (difference <= sameAmount ? match.matched : match.changed).push({ auto, real: purchases[index] });
    } else if ((!period.from || auto.date >= period.from) && (!period.to || auto.date <= period.to)) {
      match.missed.push(auto);
    } else {
      match.pending.push(auto);
    }
  }
  return match;
}
