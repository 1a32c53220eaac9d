// What the maturity ladder draws: each month's bar height and the axis
// labels under the columns.
import type { MaturityLadder } from "../../finance";
import { MONTH_ABBR } from "../../format";

/** A bar's height as a share of the chart, the largest month at 80 % and none under 6 %; 0 for an empty month. */
export function ladderBarHeights(months: MaturityLadder["months"]): number[] {
  const largest = Math.max(0, ...months.map((month) => month.amount));
  return months.map((month) => (month.count === 0 ? 0 : Math.max(6, largest > 0 ? (month.amount / largest) * 80 : 6)));
}

/**
 * The first column and every January read "<Mon> '<yy>"; between them every
 * third column reads "<Mon>", but only three or more columns after the last
 * label and never just before a January, where the labels would crowd. A
 * first column right before a January is left blank for the same reason: the
 * January's label names the year, and the two ran into each other.
 */
export function ladderAxisLabels(keys: readonly string[]): string[] {
  const isJanuary = (key: string | undefined) => key?.slice(5, 7) === "01";
  const withYear = (key: string) => `${MONTH_ABBR[Number(key.slice(5, 7)) - 1]} '${key.slice(2, 4)}`;
  let last = -Infinity;
  return keys.map((key, i) => {
    if (i === 0 && isJanuary(keys[1])) return "";
    if (i === 0 || isJanuary(key)) {
      last = i;
      return withYear(key);
    }
    if (i % 3 !== 0 || i - last < 3 || isJanuary(keys[i + 1]) || isJanuary(keys[i + 2])) return "";
    last = i;
    return MONTH_ABBR[Number(key.slice(5, 7)) - 1];
  });
}

export function ladderMonthLabel(monthName: string, count: number, money: string): string {
  return count === 0 ? `${monthName}: none` : `${monthName}: ${count} ${count === 1 ? "deposit" : "deposits"}, ${money}`;
}
