// Post-office schemes valued as deposits: their payouts are plain interest,
// and a KVP without a maturity doubles its money in 115 months.
import { addMonths } from "../../format";
import { isFilled, type StoredData, storedDate } from "../maths";

const kvpMonths = 115;

export function withPostOfficeDefaults(data: StoredData): StoredData {
  const deposit: StoredData = { ...data, simple_payout: true };
  if (!isFilled(data.payout_freq)) deposit.payout_freq = data.scheme === "POMIS" ? "monthly" : "quarterly";
  const start = storedDate(data.start);
  if (data.scheme === "KVP" && start && !isFilled(data.maturity)) deposit.maturity = addMonths(start, kvpMonths);
  return deposit;
}
