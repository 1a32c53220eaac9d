// The portfolio: every holding valued on one date, per member or for the
// whole family, from one raw read of the ledger. Pure: it reads nothing
// itself, so it can run again for each member on the same read.
import { parseJsonList, type Transaction } from "../shell/data";
import { today } from "../shell/format";
import { assetTypeOf } from "./assetCatalog";
import type { ValuationContext } from "./assetCatalogTypes";
import { dayChangeByBucket } from "./dayChangeByBucket";
import { fxRateAt, latestFxRates } from "./fxRates";
import { goldPricePerGram } from "./goldPricePerGram";
import { holdingData } from "./holdingData";
import { manualHolding } from "./manualHolding";
import { marketPosition, positionKey } from "./marketPosition";
import { memberNamer } from "./memberNames";
import { netWorthChange } from "./netWorthChange";
import { portfolioChecks } from "./portfolioChecks";
import { portfolioEvents } from "./portfolioEvents";
import { allocationOf, netWorthByMember, portfolioTotals } from "./portfolioSummary";
import type { DemergerSuggestion, ManualHolding, Portfolio, PortfolioData, Position, PriceRow } from "./portfolioTypes";
import { parseRefreshIssues } from "./refreshIssues";
import { schemeRatesFromSettings } from "./schemeRateSettings";
import { tdsYearsByAsset } from "./tdsYearsByAsset";

function groupBy<T, K>(items: readonly T[], keyOf: (item: T) => K): Map<K, T[]> {
  const groups = new Map<K, T[]>();
  for (const item of items) {
    const key = keyOf(item);
    const group = groups.get(key);
    if (group) group.push(item);
    else groups.set(key, [item]);
  }
  return groups;
}

const byDateThenId = (a: Transaction, b: Transaction) => (a.date < b.date ? -1 : a.date > b.date ? 1 : a.id - b.id);
const newestFirst = (a: PriceRow, b: PriceRow) => (a.date > b.date ? -1 : a.date < b.date ? 1 : 0);

export function computePortfolio(data: PortfolioData, memberId: number | null, asOf: string = today()): Portfolio {
  const inView = (rowMember: number | null) => memberId === null || rowMember === memberId;
  const { settings } = data;

  const latestRate = latestFxRates(data);
  const rateAt = fxRateAt(data.fx, data.fxHistory);
  const missingCurrencies = new Set<string>();
  const knownRate = (currency: string) => {
    const rate = latestRate(currency);
    return Number.isFinite(rate) ? rate : 0;
  };
  const goldPerGram = goldPricePerGram(settings, latestRate);
  const context: ValuationContext = {
    asOf,
    goldPerGram,
    fx: (currency) => {
      const rate = knownRate(currency);
      if (rate === 0) missingCurrencies.add(currency);
      return rate;
    },
    rates: schemeRatesFromSettings(settings),
  };
  // A closed asset is still valued, but a currency it lacks is not worth a check.
  const closedContext: ValuationContext = { ...context, fx: knownRate };

  const pricesOf = groupBy(data.prices, (row) => row.instrument_id);
  const instruments = new Map(data.instruments.map((instrument) => [instrument.id, instrument]));
  const groups = groupBy(
    data.txns.filter((txn) => inView(txn.member_id)),
    (txn) => positionKey(txn.instrument_id, txn.member_id),
  );
  const dismissed = new Set(parseJsonList(settings.demergers_dismissed).filter((key): key is string => typeof key === "string"));

  const positions: Position[] = [];
  const demergers: DemergerSuggestion[] = [];
  for (const txns of groups.values()) {
    const instrument = instruments.get(txns[0].instrument_id);
    if (!instrument) continue;
    const result = marketPosition({
      instrument,
      memberId: txns[0].member_id,
      txns: txns.sort(byDateThenId),
      prices: (pricesOf.get(instrument.id) ?? []).sort(newestFirst),
      latestRate: latestRate(instrument.currency),
      rateAt: (date) => rateAt(instrument.currency, date),
      dismissedDemergers: dismissed,
      asOf,
    });
    if (result.position.noFx && result.position.units > 0) missingCurrencies.add(instrument.currency);
    positions.push(result.position);
    demergers.push(...result.demergers);
  }
  positions.sort((a, b) => b.value - a.value);
  const openPositions = positions.filter((position) => !position.closed);

  const tdsYears = tdsYearsByAsset(data, asOf);
  const manual: ManualHolding[] = [];
  const closedManual: ManualHolding[] = [];
  for (const asset of data.assets) {
    const type = assetTypeOf(asset.type);
    if (!inView(asset.member_id) || !type) continue;
    const closed = Boolean(asset.is_closed);
    const holdingContext = closed ? closedContext : context;
    const assetData = { ...holdingData(asset, tdsYears), currency: asset.currency };
    const rate = asset.currency === "INR" || type.type === "savings" ? 1 : holdingContext.fx(asset.currency);
    (closed ? closedManual : manual).push(manualHolding(asset, assetData, type, holdingContext, rate));
  }

  const totals = portfolioTotals(positions, manual, asOf);
  const memberName = memberNamer(data.members);
  const events = portfolioEvents({ manual, documents: data.documents, memberId, memberName, context, latestRate: knownRate });
  const { checks, completeness, staleCount } = portfolioChecks({
    raw: data,
    memberId,
    asOf,
    manual,
    positions: openPositions,
    demergers,
    missingCurrencies,
    lifeCover: totals.lifeCover,
  });
  const snapshotMember = memberId ?? 0;
  const snapshots = data.snapshots.filter((snapshot) => snapshot.member_id === snapshotMember && snapshot.date < asOf);
  const priceDates = openPositions.map((position) => position.priceDate).filter((date): date is string => date !== null);

  return {
    asOf,
    memberId,
    positions,
    manual,
    closedManual,
    totals,
    allocation: allocationOf(positions, manual, totals.assets),
    byMember: memberId === null ? netWorthByMember(data.members, positions, manual) : [],
    events,
    checks,
    completeness,
    change: netWorthChange(snapshots, totals.netWorth, asOf),
    goldPerGram,
    pricesUpdatedAt: settings.prices_updated_at ?? null,
    refreshIssues: parseRefreshIssues(settings.prices_refresh_failed),
    lastPriceDate: priceDates.length > 0 ? priceDates.reduce((a, b) => (a > b ? a : b)) : null,
    dayByBucket: dayChangeByBucket(
      openPositions,
      manual.filter((holding) => !holding.liability),
      settings,
      asOf,
    ),
    staleCount,
  };
}
