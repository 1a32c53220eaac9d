// A property's yields: rent against its value and cost, how fast its value
// and its rent have grown, how much of the time it was let.
import { addDays, addMonths, daysBetween } from "../../format";
import { incomeMeta } from "../income";
import { sumOf, toNumber } from "../maths";
import { isCapitalCostKind, isRunningCostKind } from "./propertyCostKinds";
import { amountOf, expandPropertyEntries } from "./propertyEntries";
import { propertyPosition } from "./propertyPosition";
import type { PropertyInput } from "./propertyTypes";
import { monthlyRentNow, rentOccupancy, rentPeriodsPerYear } from "./rentOccupancy";
import { rentReceipts } from "./rentReceipts";

export type PropertyYields = {
  value: number;
  capital: number;
  rentNow: number;
  annualRent: number;
  annualUpkeep: number;
  net: number;
  grossYield: number | null;
  netYield: number | null;
  yieldOnCost: number | null;
  /** Yearly growth of the value over the capital put in. */
  appreciation: number | null;
  /** Yearly growth of the rent since the first tenancy. */
  rentGrowth: number | null;
  occupancyPct: number | null;
  vacantMonths: number;
  /** Security deposits held for the current tenancies. */
  deposit: number;
  /** Per unit of area, for the whole property. */
  perArea: { cost: number; value: number; rent: number } | null;
};

const daysPerYear = 365.25;

export function propertyYields(input: PropertyInput, date: string, area: number): PropertyYields {
  const position = propertyPosition(input, date);
  const { value, capital } = position;
  const yearStart = addDays(addMonths(date, -12), 1);
  const inLastYear = (day: string) => day >= yearStart && day <= date;

  const rentNow = monthlyRentNow(input.rents, date);
  const annualRent = rentNow > 0 ? rentNow * 12 : sumOf(rentReceipts(input.rents, date).filter((r) => inLastYear(r.date)), amountOf);
  const items = expandPropertyEntries(input.entries, date);
  const annualUpkeep = sumOf(items.filter((item) => isRunningCostKind(item.kind) && inLastYear(item.date)), amountOf) * input.share;
  const net = annualRent - annualUpkeep;

  const firstCapital = items.find((item) => isCapitalCostKind(item.kind))?.date;
  const yearsHeld = firstCapital ? daysBetween(firstCapital, date) / daysPerYear : 0;
  const appreciation =
    !position.sale && capital > 0 && value > 0 && yearsHeld >= 1 ? (value / capital) ** (1 / yearsHeld) - 1 : null;

  const occupancy = rentOccupancy(input.rents, date);
  const firstTenancy = occupancy.spans.find((span) => span.start <= date);
  let rentGrowth: number | null = null;
  if (firstTenancy) {
    const startingRent = (firstTenancy.source.amount * rentPeriodsPerYear(firstTenancy.source)) / 12;
    const years = daysBetween(firstTenancy.start, date) / daysPerYear;
    if (startingRent > 0 && rentNow > 0 && years >= 1) rentGrowth = (rentNow / startingRent) ** (1 / years) - 1;
  }

  const deposit = occupancy.spans
    .filter((span) => span.current)
    .reduce((sum, span) => sum + toNumber(incomeMeta(span.source).deposit), 0);
  const perArea =
    area > 0 && input.share > 0
      ? { cost: capital / input.share / area, value: value / input.share / area, rent: rentNow / area }
      : null;

  return {
    value,
    capital,
    rentNow,
    annualRent,
    annualUpkeep,
    net,
    grossYield: value > 0 && annualRent > 0 ? annualRent / value : null,
    netYield: value > 0 && annualRent > 0 ? net / value : null,
    yieldOnCost: capital > 0 && annualRent > 0 ? net / capital : null,
    appreciation,
    rentGrowth,
    occupancyPct: occupancy.occupancyPct,
    vacantMonths: occupancy.vacantMonths,
    deposit,
    perArea,
  };
}
