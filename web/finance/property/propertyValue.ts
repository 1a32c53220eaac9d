// A property's value on any date. Valuations are dated guesses; between
// them the value follows the money put in, scaled by a factor that moves in
// a straight line from one valuation's ratio to the next.
import { daysBetween } from "../../format";
import { sumOf } from "../maths";
import { isCapitalCostKind, isExitKind } from "./propertyCostKinds";
import { amountOf, expandPropertyEntries, saleOf } from "./propertyEntries";
import type { PropertyInput } from "./propertyTypes";

const forever = "9999-12-31";

/** The family's share of the property's value on the date (0 once it is sold). */
export function propertyValueOn(input: PropertyInput, date: string): number {
  const items = expandPropertyEntries(
    input.entries.filter((entry) => isCapitalCostKind(entry.kind) || isExitKind(entry.kind)),
    forever,
  );
  const sale = saleOf(items);
  if (sale && date >= sale.date) return 0;
  const valuations = input.values.filter((v) => v.value > 0).sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  const capital = items.filter((item) => isCapitalCostKind(item.kind));

  if (capital.length === 0) {
    const known = valuations.filter((v) => v.date <= date);
    const valuation = known[known.length - 1] ?? valuations[0];
    return valuation ? valuation.value * input.share : 0;
  }
  if (date < capital[0].date) return 0;

  const costTo = (day: string) => sumOf(capital.filter((item) => item.date <= day), amountOf);
  const points = [{ date: capital[0].date, factor: 1 }];
  for (const valuation of valuations) {
    const cost = costTo(valuation.date);
    if (valuation.date >= capital[0].date && cost > 0) points.push({ date: valuation.date, factor: valuation.value / cost });
  }
  return costTo(date) * factorOn(points, date) * input.share;
}

function factorOn(points: { date: string; factor: number }[], date: string): number {
  let i = 0;
  while (i + 1 < points.length && points[i + 1].date <= date) i++;
  const from = points[i];
  const to = points[i + 1];
  if (!to) return from.factor;
  const progress = daysBetween(from.date, date) / daysBetween(from.date, to.date);
  return from.factor + (to.factor - from.factor) * progress;
}
