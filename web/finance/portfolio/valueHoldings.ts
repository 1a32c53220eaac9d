// Every holding in view valued on one date: the market positions and the
// manual assets, with what the valuation found missing on the way.
import { parseJsonList } from "../../data";
import { assetTypeOf, type ValuationContext } from "../catalog";
import { goldPricePerGram } from "../maths";
import { fxRateAt, latestFxRates } from "./fxRates";
import { holdingData } from "./holdingData";
import { manualHolding } from "./manualHolding";
import { marketPosition, positionKey, type PositionResult } from "./marketPosition";
import type { DemergerSuggestion, ManualHolding, PortfolioData, Position, PriceRow } from "./portfolioTypes";
import { schemeRatesFromSettings } from "./schemeRateSettings";
import { tdsYearsByAsset } from "./tdsYearsByAsset";
import { transactionGroups } from "./transactionGroups";

export type ValuedHoldings = {
  context: ValuationContext;
  /** The latest rupee rate of a currency, 0 when it has none. */
  knownRate: (currency: string) => number;
  /** Open and closed, in no particular order. */
  positions: Position[];
  demergers: DemergerSuggestion[];
  manual: ManualHolding[];
  closedManual: ManualHolding[];
  /** Currencies of open holdings without any rate. */
  missingCurrencies: Set<string>;
};

function pricesByInstrument(rows: readonly PriceRow[]): Map<number, PriceRow[]> {
  const groups = new Map<number, PriceRow[]>();
  for (const row of rows) {
    const group = groups.get(row.instrument_id);
    if (group) group.push(row);
    else groups.set(row.instrument_id, [row]);
  }
  return groups;
}

// A holding comes out the same in the family's portfolio and in its
// member's, and a family load values both from one read (for the
// snapshots), so each read keeps its positions for the date they were
// valued on. A raw read is never changed once loaded.
const rememberedPositions = new WeakMap<PortfolioData, { asOf: string; results: Map<string, PositionResult> }>();

function positionsOf(data: PortfolioData, asOf: string): Map<string, PositionResult> {
  let remembered = rememberedPositions.get(data);
  if (!remembered || remembered.asOf !== asOf) {
    remembered = { asOf, results: new Map() };
    rememberedPositions.set(data, remembered);
  }
  return remembered.results;
}

const newestFirst = (a: PriceRow, b: PriceRow) => (a.date > b.date ? -1 : a.date < b.date ? 1 : 0);

export function valueHoldings(data: PortfolioData, memberId: number | null, asOf: string): ValuedHoldings {
  const { settings } = data;
  const latestRate = latestFxRates(data);
  const rateAt = fxRateAt(data.fx, data.fxHistory);
  const missingCurrencies = new Set<string>();
  const knownRate = (currency: string) => {
    const rate = latestRate(currency);
    return Number.isFinite(rate) ? rate : 0;
  };
  const context: ValuationContext = {
    asOf,
    goldPerGram: goldPricePerGram(settings, latestRate),
    fx: (currency) => {
      const rate = knownRate(currency);
      if (rate === 0) missingCurrencies.add(currency);
      return rate;
    },
    rates: schemeRatesFromSettings(settings),
  };
  // A closed asset is still valued, but a currency it lacks is not worth a check.
  const closedContext: ValuationContext = { ...context, fx: knownRate };

  const pricesOf = pricesByInstrument(data.prices);
  const instruments = new Map(data.instruments.map((instrument) => [instrument.id, instrument]));
  const dismissed = new Set(parseJsonList(settings.demergers_dismissed).filter((key): key is string => typeof key === "string"));
  const known = positionsOf(data, asOf);
  const positions: Position[] = [];
  const demergers: DemergerSuggestion[] = [];
  for (const group of transactionGroups(data.txns, memberId)) {
    const instrument = instruments.get(group.instrumentId);
    if (!instrument) continue;
    const key = positionKey(instrument.id, group.memberId);
    let result = known.get(key);
    if (!result) {
      result = marketPosition({
        instrument,
        memberId: group.memberId,
        txns: group.txns,
        prices: [...(pricesOf.get(instrument.id) ?? [])].sort(newestFirst),
        latestRate: latestRate(instrument.currency),
        rateAt: (date) => rateAt(instrument.currency, date),
        dismissedDemergers: dismissed,
        asOf,
      });
      known.set(key, result);
    }
    if (result.position.noFx && result.position.units > 0) missingCurrencies.add(instrument.currency);
    positions.push(result.position);
    demergers.push(...result.demergers);
  }

  const tdsYears = tdsYearsByAsset(data, asOf);
  const manual: ManualHolding[] = [];
  const closedManual: ManualHolding[] = [];
  for (const asset of data.assets) {
    const type = assetTypeOf(asset.type);
    if ((memberId !== null && asset.member_id !== memberId) || !type) continue;
    const closed = Boolean(asset.is_closed);
    const holdingContext = closed ? closedContext : context;
    const assetData = { ...holdingData(asset, tdsYears), currency: asset.currency };
    const rate = asset.currency === "INR" || type.type === "savings" ? 1 : holdingContext.fx(asset.currency);
    (closed ? closedManual : manual).push(manualHolding(asset, assetData, type, holdingContext, rate));
  }
  return { context, knownRate, positions, demergers, manual, closedManual, missingCurrencies };
}
