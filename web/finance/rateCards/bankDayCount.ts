// The day count a bank publishes for its deposit interest, used for a
// deposit that does not name its own.
import { isDayCount } from "../maths";
import { matchBank } from "./bankMatch";
import { builtInBanks } from "./builtInBanks";
import type { Bank, InterestMethod } from "./rateCardTypes";

export type BankInterestMethod = InterestMethod & { bankName: string };

/** The matched bank's method when it names a known day count and a source for it. */
export function bankInterestMethod(institution: string | null | undefined, banks: Bank[]): BankInterestMethod | null {
  const bank = matchBank(institution, banks);
  const method = bank?.interest_method;
  if (!bank || !method || !isDayCount(method.day_count) || !method.source) return null;
  return { ...method, bankName: bank.name };
}

/**
 * An FD's data with `_day_count` added from its bank's published method when
 * the FD names no day count of its own. Only built-in banks carry a method.
 */
export function withBankDayCount<T extends Record<string, unknown>>(
  type: string,
  institution: string | null | undefined,
  data: T,
): T {
  if (type !== "fd" || isDayCount(data.day_count)) return data;
  const method = bankInterestMethod(institution, builtInBanks);
  return method ? { ...data, _day_count: method.day_count } : data;
}
