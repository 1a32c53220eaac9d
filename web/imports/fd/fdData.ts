// The stored data of an `fd` asset after a deposit from a bank's list.
import type { JsonObject } from "../../data";
import type { FdDeposit } from "../reading";
import type { FdMatchKind } from "./fdMatch";

// The list's maturity amount stays with its term, so that once the term is
// renewed its history entry says what it paid out.
const termOf = (deposit: FdDeposit): JsonObject => ({
  principal: deposit.principal,
  rate: deposit.rate,
  start: deposit.start,
  maturity: deposit.maturity,
  ...(deposit.maturity_value != null ? { maturity_value: deposit.maturity_value } : {}),
});

/**
 * A renewal keeps the old term in `history` with the day it was renewed and
 * the maturity amount an earlier list gave for it; an
 * update replaces the term (and the account number when the list gives
 * one); a new deposit is quarterly compounding, paid out when the maturity
 * amount is the principal within a rupee, else reinvested.
 */
export function fdDataFromRow(old: JsonObject, deposit: FdDeposit, kind: FdMatchKind): JsonObject {
  if (kind === "renewal") {
    const previous: JsonObject = {
      principal: old.principal ?? null,
      rate: old.rate ?? null,
      start: old.start ?? null,
      maturity: old.maturity ?? null,
      compounding: old.compounding ?? null,
      payout: old.payout ?? null,
      payout_freq: old.payout_freq ?? null,
      ...(old.maturity_value != null ? { maturity_value: old.maturity_value } : {}),
      renewed_on: deposit.start,
    };
    const history = Array.isArray(old.history) ? old.history : [];
    const { maturity_value: _paid, ...rest } = old;
    return { ...rest, history: [...history, previous], ...termOf(deposit) };
  }
  if (kind === "update") {
    // The term's figures change: a maturity amount the list no longer gives was the old term's.
    const { maturity_value: _was, ...rest } = old;
    return { ...rest, ...termOf(deposit), ...(deposit.account_no ? { account_no: deposit.account_no } : {}) };
  }
  const paidOut = deposit.maturity_value != null && Math.abs(deposit.maturity_value - deposit.principal) <= 1;
  return { account_no: deposit.account_no, ...termOf(deposit), compounding: "quarterly", payout: paidOut ? "payout" : "cumulative" };
}

/** "HDFC Bank FD 6789": the bank, and the account number's last four characters. */
export function fdName(bank: string, accountNo: string): string {
  const account = accountNo.replace(/\s+/g, "");
  return `${bank || "Bank"} FD${account ? ` ${account.slice(-4)}` : ""}`;
}
