// Carrying a balance known on one date to a later date.
import { addMonths, daysBetween } from "../../format";

/**
 * The balance on `to`. `smooth` compounds daily-equivalent at the yearly
 * rate; `fy` works like a provident fund: interest accrues each month on the
 * balance and is credited on 31 March, and a month accrues only once the 1st
 * of the following month is reached. A balance dated 31 March has already
 * had that year's credit, so it starts accruing in April.
 */
export function rollForward(balance: number, from: string, rate: number, to: string, mode: "smooth" | "fy" = "smooth"): number {
  if (!(to > from)) return balance;
  if (mode === "smooth") {
    const days = daysBetween(from, to);
    return Number.isFinite(days) ? balance * (1 + rate) ** (days / 365) : balance;
  }
  let month = `${from.slice(0, 7)}-01`;
  if (from.slice(5, 10) === "03-31") month = addMonths(month, 1);
  let credited = balance;
  let accrued = 0;
  for (let i = 0; i < 1200; i++) {
    const next = addMonths(month, 1);
    if (!next || next > to) break;
    accrued += (credited * rate) / 12;
    if (month.slice(5, 7) === "03") {
      credited += accrued;
      accrued = 0;
    }
    month = next;
  }
  return credited + accrued;
}
