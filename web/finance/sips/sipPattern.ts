// Spotting a SIP the owner has not set up: purchases in three or more
// consecutive months.
import { addMonths } from "../../format";
import { isRealPurchase, type SipPurchase } from "./sipMatching";

export type SipPattern = { amount: number; day: number; since: string };

const middle = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const nextMonth = (month: string) => addMonths(`${month}-01`, 1).slice(0, 7);

/**
 * The amount and day of the latest run of monthly purchases (the middle of
 * its last three) and the date it began, or null with fewer than three
 * purchases or no run of three consecutive months.
 */
export function detectSipPattern(transactions: Pick<SipPurchase, "date" | "amount" | "units" | "type">[]): SipPattern | null {
  const buys = transactions
    .filter((row) => isRealPurchase(row) && (row.type === "sip" || row.type === "buy"))
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  if (buys.length < 3) return null;

  const months = [...new Set(buys.map((row) => row.date.slice(0, 7)))];
  let best = { start: 0, length: 0 };
  let start = 0;
  months.forEach((month, i) => {
    if (i > 0 && nextMonth(months[i - 1]) !== month) start = i;
    // A later run of equal length wins.
    if (i - start + 1 >= best.length) best = { start, length: i - start + 1 };
  });
  if (best.length < 3) return null;

  const firstMonth = months[best.start];
  const lastMonth = months[best.start + best.length - 1];
  const lastThree = buys.filter((row) => row.date.slice(0, 7) <= lastMonth).slice(-3);
  return {
    amount: Math.round(middle(lastThree.map((row) => row.amount))),
    day: Math.min(28, middle(lastThree.map((row) => Number(row.date.slice(8, 10))))),
    since: (buys.find((row) => row.date.startsWith(firstMonth)) ?? buys[0]).date,
  };
}
