// Matching sales to purchases, first in first out within each folio. The
// portfolio takes holdings and cost from the open lots; capital gains come
// from the matched sales.
import { byDateThenId, inTransactionOrder, toNumber } from "../maths";
import { withoutReversedRows } from "./reversedRows";
import { demergerOutType, isCarriedInType, isCarriedOutType, reversalType } from "./transactionTypes";

/** A transaction as the engine sees it. Amounts in rupees: + put in, − received. */
export type LotInput = {
  id: number;
  date: string;
  type: string;
  /** + in, − out. */
  units: number;
  amount: number;
  folio?: string | null;
  price?: number | null;
  /** The first purchase date when it differs from `date` (shares received in a demerger). */
  acquired?: string | null;
};

export type OpenLot = {
  date: string;
  units: number;
  /** Rupees, never negative. */
  cost: number;
  /** Empty text for none. */
  folio: string;
  /** An opening balance: its purchase date is not known. */
  unknownDate: boolean;
  /**
   * Units passed on without a cost anyone knows: `cost` is their worth on
   * the day they arrived, a stand-in for the holding's figures; no gain is
   * counted when they are sold.
   */
  costUnknown?: boolean;
};

export type Sale = {
  buyDate: string;
  sellDate: string;
  units: number;
  cost: number;
  proceeds: number;
  folio: string;
  unknownDate: boolean;
  /** Sold from units whose cost is not known: no gain is counted. */
  costUnknown?: boolean;
};

/** The lots a transmission or merger row took away, by the row's id, for the holding they went to. */
export type MovedLots = { id: number; date: string; cost: number; lots: OpenLot[] };

export type FifoResult = { open: OpenLot[]; sales: Sale[]; shortUnits: number; moved: MovedLots[] };

const unitEpsilon = 0.000000001;
// Less than this left unsold is rounding in the statement, not a short sale.
const shortEpsilon = 0.000001;

/** Takes the units off the newest of `candidates` at what they cost, and drops the lots it empties. */
function takeBackNewest(candidates: readonly OpenLot[], units: number, folios: ReadonlyMap<string, OpenLot[]>): void {
  let remaining = units;
  for (const lot of [...candidates].reverse()) {
    if (remaining <= unitEpsilon) break;
    const taken = Math.min(lot.units, remaining);
    lot.cost -= (lot.cost * taken) / lot.units;
    lot.units -= taken;
    remaining -= taken;
  }
  for (const list of folios.values()) {
    for (let i = list.length - 1; i >= 0; i--) if (list[i].units <= unitEpsilon) list.splice(i, 1);
  }
}

/** Takes the units off the oldest of `sources` with their cost and dates, as lots of their own. */
function takeOldest(sources: readonly OpenLot[][], units: number): OpenLot[] {
  const taken: OpenLot[] = [];
  let remaining = units;
  for (const list of sources) {
    while (remaining > unitEpsilon && list.length > 0) {
      const lot = list[0];
      const part = Math.min(lot.units, remaining);
      const cost = (lot.cost * part) / lot.units;
      taken.push({ ...lot, units: part, cost });
      lot.units -= part;
      lot.cost -= cost;
      remaining -= part;
      if (lot.units <= unitEpsilon) list.shift();
    }
  }
  return taken;
}

export function fifoLots(inputs: LotInput[]): FifoResult {
  // The ledger hands them over in this order already; sorting anyway cost a
  // family's valuation more than the matching.
  const kept = withoutReversedRows(inputs);
  const sorted = inTransactionOrder(kept) ? kept : [...kept].sort(byDateThenId);
  const folios = new Map<string, OpenLot[]>();
  const lotsOf = (folio: string) => {
    let lots = folios.get(folio);
    if (!lots) folios.set(folio, (lots = []));
    return lots;
  };
  const sales: Sale[] = [];
  const moved: MovedLots[] = [];
  let shortUnits = 0;

  for (const input of sorted) {
    const folio = input.folio ?? "";
    const lots = lotsOf(folio);
    const units = toNumber(input.units);
    const amount = toNumber(input.amount);
    if (input.type === demergerOutType) {
      const kept = 1 - Math.min(1, Math.max(0, toNumber(input.price)));
      for (const list of folios.values()) for (const lot of list) lot.cost *= kept;
    }
    const costUnknown = isCarriedInType(input.type) && !(amount > 0);
    if (units > unitEpsilon) {
      const lot: OpenLot = {
        date: input.acquired || input.date,
        units,
        cost: costUnknown ? units * Math.max(0, toNumber(input.price)) : Math.max(0, amount),
        folio,
        // Units carried in without their purchase dates may be older than the day they arrived.
        unknownDate: input.type === "opening" || (isCarriedInType(input.type) && !input.acquired),
      };
      // Set only when true, not spread from a literal: a spread made an object more for every lot.
      if (costUnknown) lot.costUnknown = true;
      lots.push(lot);
    } else if (units < -unitEpsilon && isCarriedOutType(input.type)) {
      const sources = lots.some((lot) => lot.units > unitEpsilon) ? [lots] : [...folios.values()];
      const taken = takeOldest(sources, -units);
      moved.push({ id: input.id, date: input.date, cost: taken.reduce((sum, lot) => sum + lot.cost, 0), lots: taken });
    } else if (units < -unitEpsilon && input.type === reversalType) {
      // Whatever it reversed is not in the ledger: the units go back at what
      // they cost, newest first, with no sale.
      takeBackNewest(lots.some((lot) => lot.units > unitEpsilon) ? lots : [...folios.values()].flat(), -units, folios);
    } else if (units < -unitEpsilon) {
      const sold = -units;
      const proceeds = Math.max(0, -amount);
      const sources = lots.some((lot) => lot.units > unitEpsilon) ? [lots] : [...folios.values()];
      let remaining = sold;
      for (const list of sources) {
        while (remaining > unitEpsilon && list.length > 0) {
          const lot = list[0];
          const taken = Math.min(lot.units, remaining);
          const cost = (lot.cost * taken) / lot.units;
          const sale: Sale = {
            buyDate: lot.date,
            sellDate: input.date,
            units: taken,
            cost,
            proceeds: (proceeds * taken) / sold,
            folio: lot.folio,
            unknownDate: lot.unknownDate,
          };
          if (lot.costUnknown) sale.costUnknown = true;
          sales.push(sale);
          lot.units -= taken;
          lot.cost -= cost;
          remaining -= taken;
          if (lot.units <= unitEpsilon) list.shift();
        }
      }
      if (remaining > shortEpsilon) {
        shortUnits += remaining;
        sales.push({
          buyDate: input.date,
          sellDate: input.date,
          units: remaining,
          cost: 0,
          proceeds: (proceeds * remaining) / sold,
          folio,
          unknownDate: true,
        });
      }
    }
  }

  // A loop, not flat(): it cost a fifth of the matching of a family's holdings.
  const open: OpenLot[] = [];
  for (const list of folios.values()) for (const lot of list) if (lot.units > unitEpsilon) open.push(lot);
  open.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  return { open, sales, shortUnits, moved };
}
