// The whole holding against the same money rolled at one length: the
// sentence and the table rows, or why the comparison can't be made.
import type { Bank, RollingComparison } from "../../finance";
import { formatDate, formatMoney, formatSignedMoney } from "../../format";
import { beatsMeaningfully, bestStrategy } from "./rateCheck";

export type RollingRow = { label: string; value: string; against: string | null; yours: boolean };

export type RollingComparisonText =
  | { kind: "note"; text: string }
  | { kind: "table"; sentence: string; worthOn: string; rows: RollingRow[] };

const reinvestedOnly = "The whole-holding comparison needs the interest reinvested, and";

/** Null when there is nothing to say: no terms, no card at the start, or no length the cards price all along. */
export function rollingComparisonText(comparison: RollingComparison, bank: Bank): RollingComparisonText | null {
  if (comparison.skipped === "payout") return { kind: "note", text: `${reinvestedOnly} this FD pays its interest out.` };
  if (comparison.skipped === "withdrawal") return { kind: "note", text: `${reinvestedOnly} money was taken out at a renewal.` };
  const top = bestStrategy(comparison.strategies);
  const { actual, asOf } = comparison;
  if (comparison.skipped !== null || !top || actual === null) return null;

  const date = formatDate(asOf);
  const sentence = beatsMeaningfully(top.value, actual)
    ? `${top.label} would be worth ${formatMoney(top.value)} on ${date}, ${formatMoney(top.value - actual)} more than the terms you chose.`
    : `The terms you chose did as well as any single length on ${bank.name}'s cards.`;
  const rows: RollingRow[] = [
    { label: "The terms you chose", value: formatMoney(actual), against: null, yours: true },
    ...comparison.strategies.map((strategy) => ({
      label: strategy.staleRolls > 0 ? `${strategy.label} · some renewals use a card that may have changed by then` : strategy.label,
      value: formatMoney(strategy.value),
      against: formatSignedMoney(strategy.value - actual, true),
      yours: false,
    })),
  ];
  return { kind: "table", sentence, worthOn: `Worth on ${date}`, rows };
}
