// Demergers the ledger knows: when a listed company splits off a business,
// its shareholders on the record date receive the new company's shares and
// part of the old shares' cost moves with them.
import { demergerInType, demergerOutType, fifoLots, type LotInput } from "../gains";

export type Demerger = {
  id: string;
  parent: { isin: string; name: string };
  record_date: string;
  child: { isin: string; symbol: string; name: string; listed: string };
  /** Child shares per parent share. */
  ratio: number;
  /** The share of the parent's cost that moves to the child. */
  cost_to_child: number;
  /** Where the split was read; shown only. */
  source: string;
  note: string;
};

export const knownDemergers: Demerger[] = [
  {
    id: "tata-motors-2025",
    parent: { isin: "INE155A01022", name: "Tata Motors Ltd" },
    record_date: "2025-10-14",
    child: { isin: "INE1TAE01010", symbol: "TMCV.NS", name: "Tata Motors Ltd", listed: "2025-11-12" },
    ratio: 1,
    cost_to_child: 0.3115,
    source: "Zerodha Support, help article on the Tata Motors demerger and the split of its cost of acquisition (support.zerodha.com)",
    note:
      "Effective 1 Oct 2025, record date 14 Oct 2025. The listed company became Tata Motors Passenger Vehicles Ltd (TMPV); " +
      "the commercial-vehicle business listed as Tata Motors Ltd (TMCV) on 12 Nov 2025. Cost split 68.85% TMPV / 31.15% TMCV, " +
      "per the company's filing to BSE and NSE of 12 Nov 2025.",
  },
];

/** The built-in demergers of a parent company, by record date. */
export function demergersFor(isin: string | null | undefined): Demerger[] {
  if (!isin) return [];
  return knownDemergers
    .filter((demerger) => demerger.parent.isin === isin)
    .sort((a, b) => (a.record_date < b.record_date ? -1 : a.record_date > b.record_date ? 1 : 0));
}

export type EntitledLot = { acquired: string; units: number; cost: number; folio: string | null };

export type DemergerEntitlement = {
  /** Parent units held before the record date. */
  held: number;
  /** Child units received. */
  units: number;
  costMoved: number;
  costKept: number;
  lots: EntitledLot[];
};

/**
 * What a holding received in the demerger, lot by lot; null when it held
 * nothing before the record date or the demerger is already recorded.
 */
export function demergerEntitlement(inputs: LotInput[], demerger: Demerger): DemergerEntitlement | null {
  if (inputs.some((input) => input.type === demergerOutType && input.date === demerger.record_date)) return null;
  const { open } = fifoLots(inputs.filter((input) => input.date < demerger.record_date));
  const held = open.reduce((total, lot) => total + lot.units, 0);
  if (held <= 0.000000001) return null;
  const lots = open.map((lot) => ({
    acquired: lot.date,
    units: lot.units * demerger.ratio,
    cost: lot.cost * demerger.cost_to_child,
    folio: lot.folio || null,
  }));
  const costMoved = lots.reduce((total, lot) => total + lot.cost, 0);
  return {
    held,
    units: lots.reduce((total, lot) => total + lot.units, 0),
    costMoved,
    costKept: open.reduce((total, lot) => total + lot.cost, 0) - costMoved,
    lots,
  };
}

export type DemergerRow = {
  side: "parent" | "child";
  date: string;
  type: string;
  units: number;
  price: number | null;
  /** Rupees: negative on the parent (cost moved out), the lot's cost on the child. */
  amount: number;
  acquired: string | null;
  folio: string | null;
  note: string;
};

/** One row on the parent that moves the cost out, and one row per lot on the child. */
export function demergerRows(entitlement: DemergerEntitlement, demerger: Demerger): DemergerRow[] {
  const share = Number((demerger.cost_to_child * 100).toFixed(2));
  const note =
    `Demerger: ${demerger.parent.name} → ${demerger.child.name}, ${demerger.ratio}:1 on ${demerger.record_date}; ` +
    `${share}% of cost moved`;
  const parent: DemergerRow = {
    side: "parent",
    date: demerger.record_date,
    type: demergerOutType,
    units: 0,
    price: demerger.cost_to_child,
    amount: -entitlement.costMoved,
    acquired: null,
    folio: entitlement.lots[0]?.folio ?? null,
    note,
  };
  const children = entitlement.lots.map(
    (lot): DemergerRow => ({
      side: "child",
      date: demerger.record_date,
      type: demergerInType,
      units: lot.units,
      price: lot.units ? lot.cost / lot.units : null,
      amount: lot.cost,
      acquired: lot.acquired,
      folio: lot.folio,
      note,
    }),
  );
  return [parent, ...children];
}

/** Identifies one suggestion: a demerger for one holding of one member. */
export function demergerKey(demerger: Demerger, instrumentId: number, memberId: number): string {
  return `${demerger.id}|${instrumentId}|${memberId}`;
}
