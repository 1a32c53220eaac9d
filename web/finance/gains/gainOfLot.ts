// The taxable gain of each matched lot: grandfathering of old equity at its
// 31 January 2018 price, and indexation of cost where the rules allow it.
import { fyOf } from "../maths";
import { costInflationIndexOn } from "./costInflationIndex";
import type { OpenLot, Sale } from "./fifoLots";
import { gainTerm, longTermFrom, type GainHead } from "./gainTerm";
import type { TaxClass } from "./taxClass";

export type GainRow = {
  buyDate: string;
  sellDate: string;
  units: number;
  cost: number;
  /** Cost after grandfathering or indexation. */
  adjCost: number;
  proceeds: number;
  gain: number;
  term: "short" | "long";
  head: GainHead;
  rate: number | "slab";
  /** Financial year of the sale, by start year. */
  fy: number;
  grandfathered: boolean;
  indexed: boolean;
  /** Old equity without a 31 January 2018 price: its gain may be overstated. */
  fmvMissing: boolean;
  unknownDate: boolean;
  folio: string;
};

export type UnrealisedGainRow = GainRow & { longOn: string | null };

/** Equity bought before this date is grandfathered at its 31 January 2018 price. */
const grandfatheredBefore = "2018-02-01";

/** `listed` as `gainTerm` reads it. */
export function gainOfLot(taxClass: TaxClass, sale: Sale, fmv2018: number | null, listed = false): GainRow {
  const term = gainTerm(taxClass, sale.buyDate, sale.sellDate, listed);
  let adjCost = sale.cost;
  let grandfathered = false;
  let fmvMissing = false;
  if (taxClass === "equity" && term.term === "long" && sale.buyDate < grandfatheredBefore) {
    if (fmv2018 !== null && fmv2018 > 0) {
      adjCost = Math.max(sale.cost, Math.min(fmv2018 * sale.units, sale.proceeds));
      grandfathered = adjCost > sale.cost + 0.005;
    } else {
      fmvMissing = true;
    }
  }
  if (term.indexed) adjCost = (sale.cost * costInflationIndexOn(sale.sellDate)) / costInflationIndexOn(sale.buyDate);
  return {
    ...sale,
    adjCost,
    gain: sale.proceeds - adjCost,
    term: term.term,
    head: term.head,
    rate: term.rate,
    fy: fyOf(sale.sellDate),
    grandfathered,
    indexed: term.indexed,
    fmvMissing,
  };
}

export function gainsOfSales(taxClass: TaxClass, sales: Sale[], fmv2018: number | null, listed = false): GainRow[] {
  // Units whose cost nobody knows have no gain to count (a transmission the
  // previous holder's statement never reached the ledger for).
  return sales.filter((sale) => !sale.costUnknown).map((sale) => gainOfLot(taxClass, sale, fmv2018, listed));
}

/** Each open lot as if sold on the date at the price. */
export function unrealisedGains(
  taxClass: TaxClass,
  open: OpenLot[],
  price: number,
  date: string,
  fmv2018: number | null,
  listed = false,
): UnrealisedGainRow[] {
  // As with sales: a gain on units of no known cost would be a guess.
  return open.filter((lot) => !lot.costUnknown).map((lot) => {
    const sale: Sale = {
      buyDate: lot.date,
      sellDate: date,
      units: lot.units,
      cost: lot.cost,
      proceeds: lot.units * price,
      folio: lot.folio,
      unknownDate: lot.unknownDate,
    };
    return { ...gainOfLot(taxClass, sale, fmv2018, listed), longOn: longTermFrom(taxClass, lot.date, date, listed) };
  });
}
