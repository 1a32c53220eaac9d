// The valuations list: each value against what had been put in by its date.
import { expandPropertyEntries, isCapitalCostKind, type PropertyInput } from "../../finance";
import { addDays } from "../../format";

export const valuationSources = ["Own estimate", "Broker quote", "Circle rate", "Nearby sale", "Bank valuation", "Registered valuer"];

export type ValuationRow = { date: string; source: string; value: number; change: number | null };

/** Newest first; `change` is null where nothing had been spent yet. */
export function valuationRows(input: PropertyInput): ValuationRow[] {
  const capital = expandPropertyEntries(input.entries.filter((entry) => isCapitalCostKind(entry.kind)), "9999-12-31");
  return [...input.values]
    .sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0))
    .map((valuation) => {
      const cost = capital.filter((item) => item.date <= valuation.date).reduce((sum, item) => sum + item.amount, 0);
      return {
        date: valuation.date,
        source: valuation.source || valuationSources[0],
        value: valuation.value,
        change: cost > 0 ? valuation.value / cost - 1 : null,
      };
    });
}

const staleAfterDays = 180;

/** Whether to suggest a fresh valuation: the newest one is over six months old and the property still has a value. */
export function valuationIsStale(input: PropertyInput, valueToday: number, date: string): boolean {
  if (input.values.length === 0 || !(valueToday > 0)) return false;
  const newest = input.values.reduce((latest, valuation) => (valuation.date > latest ? valuation.date : latest), "");
  return newest < addDays(date, -staleAfterDays);
}
