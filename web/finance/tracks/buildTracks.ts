// Every holding in view as a value track, from the raw read and the
// month-end history.
import { today } from "../../format";
import { instrumentBucket } from "../catalog";
import { withoutReversedRows } from "../gains";
import { defaultSchemeRates, goldPremium, goldPricePerGram, isRecord } from "../maths";
import {
  fxLookupOrZero,
  type FxRow,
  type HistoryMap,
  holdingData,
  type PortfolioData,
  positionKey,
  type PriceRow,
  schemeRatesFromSettings,
  tdsYearsByAsset,
  transactionGroups,
} from "../portfolio";
import { emptyPropertyParts, propertyInput, type PropertyParts } from "../property";
import { goldPriceModel } from "./goldPriceModel";
import { assetTrack } from "./manualAssetTrack";
import { positionTrack, type TrackTransaction } from "./positionTrack";
import { rememberValues } from "./rememberValues";
import type { Track, TrackContext } from "./trackTypes";

function latestRates(fx: readonly FxRow[]): (currency: string) => number {
  const rates = new Map(fx.map((row) => [row.currency, row.rate_to_inr]));
  return (currency) => (currency === "INR" ? 1 : (rates.get(currency) ?? NaN));
}

export function buildTracks(
  raw: PortfolioData,
  history: HistoryMap,
  memberId: number | null,
  date: string = today(),
  propertyParts?: ReadonlyMap<number, PropertyParts>,
): Track[] {
  const inView = (rowMember: number | null) => memberId === null || rowMember === memberId;
  const fxAt = fxLookupOrZero(raw, history);
  const { settings } = raw;
  const latest = latestRates(raw.fx);
  const priceNow = goldPricePerGram(settings, latest);
  const withoutOverride = { ...settings };
  delete withoutOverride.gold_override_per_gram;
  const modelNow = goldPricePerGram(withoutOverride, latest);
  const context: TrackContext = {
    asOf: date,
    fxAt,
    goldAt: goldPriceModel(history.get("gold:usd_oz") ?? [], (on) => fxAt("USD", on), goldPremium(settings), priceNow, modelNow, date),
    rates: schemeRatesFromSettings(settings),
    defaultRates: defaultSchemeRates,
  };

  const latestPrice = new Map<number, PriceRow>();
  for (const row of raw.prices) {
    const kept = latestPrice.get(row.instrument_id);
    if (!kept || row.date > kept.date) latestPrice.set(row.instrument_id, row);
  }
  const instruments = new Map(raw.instruments.map((instrument) => [instrument.id, instrument]));

  const tracks: Track[] = [];
  for (const group of transactionGroups(raw.txns, memberId)) {
    const instrument = instruments.get(group.instrumentId);
    if (!instrument) continue;
    const price = latestPrice.get(instrument.id);
    // A reversal and the row it reverses count for nothing, as in the holding's own figures.
    const transactions: TrackTransaction[] = withoutReversedRows(
      group.txns.map((txn) => ({
        id: txn.id,
        date: txn.date,
        units: txn.units,
        amount: txn.amount_minor / 100,
        price: txn.price,
        type: txn.type,
        folio: txn.folio,
      })),
    );
    tracks.push(
      positionTrack(
        {
          key: positionKey(instrument.id, group.memberId),
          label: instrument.name,
          bucket: instrumentBucket(instrument),
          memberId: group.memberId,
          currency: instrument.currency,
          transactions,
          history: history.get(`i:${instrument.id}`) ?? null,
          latest: price ? { date: price.date, close: price.close } : null,
        },
        fxAt,
      ),
    );
  }

  const tdsYears = tdsYearsByAsset(raw, date);
  for (const asset of raw.assets) {
    if (!inView(asset.member_id)) continue;
    let data = holdingData(asset, tdsYears);
    if (asset.type === "real_estate" && propertyParts) {
      data = { ...data, _property: propertyInput(data, propertyParts.get(asset.id) ?? emptyPropertyParts()) };
    }
    const closed = Boolean(asset.is_closed);
    const track = assetTrack(
      { id: asset.id, type: asset.type, name: asset.name, memberId: asset.member_id, currency: asset.currency, closed, data },
      context,
    );
    if (track && (!closed || isRecord(data.closed))) tracks.push(track);
  }
  return tracks.map(rememberValues);
}
