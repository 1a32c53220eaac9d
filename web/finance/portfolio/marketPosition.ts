// One market holding (an instrument held by one member) valued from its
// transactions and latest prices: open lots and their cost, realised gains,
// cash flows for its return, and how fresh its price is.
import type { Transaction } from "../../data";
import { daysBetween } from "../../format";
import { instrumentBucket } from "../catalog";
import { demergerEntitlement, demergerKey, demergersFor } from "../dividends";
import { fifoLots, isCarriedInType, isCarriedOutType, isDemergerType, type LotInput, withoutReversedRows } from "../gains";
import { type CashFlow, toNumber, xirr } from "../maths";
import type { DemergerSuggestion, PortfolioInstrument, Position, PriceRow } from "./portfolioTypes";

export type PositionInput = {
  instrument: PortfolioInstrument;
  memberId: number;
  /** By date, then id. */
  txns: readonly Transaction[];
  /** The instrument's latest price rows, newest first. */
  prices: readonly PriceRow[];
  /** The currency's latest rupee rate; NaN when unknown. */
  latestRate: number;
  /** The currency's rupee rate on a date; NaN when unknown. */
  rateAt: (date: string) => number;
  dismissedDemergers: ReadonlySet<string>;
  asOf: string;
};

export type PositionResult = { position: Position; demergers: DemergerSuggestion[] };

const unitEpsilon = 0.000000001;
const zeroUnits = 0.000001;
/** Older than this, a previous close says nothing about today's move. */
const prevCloseDays = 5;
const dayChangeDays = 4;
const staleFundDays = 5;
const staleOtherDays = 4;

export function positionKey(instrumentId: number, memberId: number): string {
  return `${instrumentId}:${memberId}`;
}

export function marketPosition(input: PositionInput): PositionResult {
  const { instrument, memberId, txns, asOf } = input;
  const key = positionKey(instrument.id, memberId);
  const noFx = !Number.isFinite(input.latestRate);
  const latestRate = noFx ? 0 : input.latestRate;
  const inRupees = instrument.currency === "INR";
  const rateOf = (date: string) => {
    const rate = input.rateAt(date);
    return Number.isFinite(rate) ? rate : latestRate;
  };

  // Rupees of each transaction at its date's rate: for FIFO and for the cash flows alike.
  const lotInputs: LotInput[] = txns.map((txn) => ({
    id: txn.id,
    date: txn.date,
    type: txn.type,
    units: txn.units,
    amount: inRupees ? txn.amount_minor / 100 : (txn.amount_minor / 100) * rateOf(txn.date),
    folio: txn.folio,
    price: txn.price,
    acquired: txn.acquired,
  }));
  const lots = fifoLots(lotInputs);

  const demergers: DemergerSuggestion[] = [];
  for (const demerger of demergersFor(instrument.isin)) {
    if (input.dismissedDemergers.has(demergerKey(demerger, instrument.id, memberId))) continue;
    const entitlement = demergerEntitlement(lotInputs, demerger);
    if (entitlement === null) continue;
    demergers.push({
      name: demerger.parent.name,
      child: demerger.child.symbol.replace(/\.(NS|BO)$/, ""),
      units: entitlement.units,
      date: demerger.record_date,
      key,
    });
  }

  let units = 0;
  let invested = 0;
  for (const lot of lots.open) {
    units += lot.units;
    invested += lot.cost;
  }
  if (Math.abs(units) < zeroUnits) units = 0;

  let proceeds = 0;
  let realized = 0;
  for (const sale of lots.sales) {
    proceeds += sale.proceeds;
    const beyondLots = sale.unknownDate && sale.cost === 0 && sale.buyDate === sale.sellDate;
    if (!beyondLots && !sale.costUnknown) realized += sale.proceeds - sale.cost;
  }

  // A statement's balance stated without its purchases is dated the day it
  // was stated: the return counts it at its price that day, not at a cost
  // paid on dates nobody knows, which would read as years of gain in days.
  // Units carried to another holding (a transmission, a merger) take their
  // cost with them, as the lots they left say; units carried in without a
  // known cost count at their worth on the day they came.
  const movedCost = new Map(lots.moved.map((entry) => [entry.id, entry.cost]));
  const flowInputs = lotInputs.map((input, i) => {
    const txn = txns[i];
    if (isCarriedOutType(txn.type)) return { ...input, amount: -(movedCost.get(txn.id) ?? 0) };
    const heldAtPrice = (txn.type === "opening" && txn.source === "cas") || (isCarriedInType(txn.type) && !(txn.amount_minor > 0));
    if (!heldAtPrice || !(toNumber(txn.price) > 0)) return input;
    const worth = txn.units * toNumber(txn.price);
    return { ...input, amount: inRupees ? worth : worth * rateOf(txn.date) };
  });
  const { flows, dividends, received } = cashFlows(withoutReversedRows(flowInputs));
  realized += received;

  const [latest, second] = input.prices;
  const price = latest ? latest.close : null;
  let prevClose: number | null = null;
  if (latest) {
    if (latest.prev_close !== null) prevClose = latest.prev_close;
    else if (second && daysBetween(second.date, latest.date) <= prevCloseDays) prevClose = second.close;
  }
  const priceAge = latest ? daysBetween(latest.date, asOf) : null;

  let value: number;
  if (price === null) value = units > 0 ? invested : 0;
  else value = units * price * latestRate;
  const dayChange =
    price !== null && prevClose !== null && priceAge !== null && priceAge <= dayChangeDays ? units * (price - prevClose) * latestRate : 0;
  const staleAfter = instrument.kind === "mf" ? staleFundDays : staleOtherDays;
  // The value held today closes the flows of the return, but is not a flow itself.
  if (value > 0) flows.push({ date: asOf, amount: value });
  const yearly = xirr(flows);
  if (value > 0) flows.pop();

  const position: Position = {
    key,
    instrument,
    memberId,
    folio: txns.find((txn) => txn.folio)?.folio ?? null,
    units,
    invested,
    value,
    dayChange,
    price,
    priceDate: latest?.date ?? null,
    priceSource: latest?.source ?? null,
    stale: priceAge !== null && priceAge > staleAfter,
    noPrice: !latest,
    noFx,
    shortUnits: lots.shortUnits,
    xirr: yearly,
    flows,
    bucket: instrumentBucket(instrument),
    closed: units <= 0,
    realized,
    dividends,
    proceeds,
  };
  return { position, demergers };
}

/**
 * The holding's cash flows, investor's sign, with a running balance per
 * folio: a sale's flow counts only for the units some folio held (its own
 * folio first, else every folio in order of first use), so units sold that
 * were never held bring no money into the return. Also the cash received
 * without units (dividends and other payouts).
 */
function cashFlows(txns: readonly LotInput[]) {
  const folios = new Map<string, number>();
  const flows: CashFlow[] = [];
  let dividends = 0;
  let received = 0;

  for (const txn of txns) {
    const amount = txn.amount;
    const folio = txn.folio ?? "";
    if (txn.units === 0 && amount < 0 && !isDemergerType(txn.type)) {
      received -= amount;
      if (txn.type === "dividend") dividends -= amount;
    }
    if (txn.type === "dividend_reinvest") {
      folios.set(folio, (folios.get(folio) ?? 0) + txn.units);
    } else if (txn.units < 0) {
      const sold = -txn.units;
      const own = folios.get(folio) ?? 0;
      const sources = own > unitEpsilon ? [folio] : [...folios.keys()];
      let taken = 0;
      for (const source of sources) {
        if (sold - taken <= unitEpsilon) break;
        const held = folios.get(source) ?? 0;
        const take = Math.min(Math.max(0, held), sold - taken);
        if (take <= 0) continue;
        folios.set(source, held - take);
        taken += take;
      }
      if (taken > 0 && amount !== 0) flows.push({ date: txn.date, amount: -amount * (taken / sold) });
    } else {
      if (txn.units > 0) folios.set(folio, (folios.get(folio) ?? 0) + txn.units);
      if (amount !== 0) flows.push({ date: txn.date, amount: -amount });
    }
  }
  return { flows, dividends, received };
}
