// The track of a manual asset: its type's model of the past, in rupees at
// each date's rate, and cut at its closing date once it is closed.
import { assetTypeOf } from "../catalog";
import { loanOutstanding, loanTerms } from "../loans";
import { type CashFlow, isRecord, type StoredData, storedDate, toNumber } from "../maths";
import { type AssetModeller, constantModel } from "./assetModel";
import { bondModel, depositModel, recurringModel } from "./depositTracks";
import { goldModel, sgbModel } from "./goldTracks";
import { annuityModel, apyModel } from "./pensionTracks";
import { realEstateModel } from "./realEstateTrack";
import { balanceSchemeModel, npsModel } from "./schemeTracks";
import type { Track, TrackContext } from "./trackTypes";

export type AssetTrackInput = {
  id: number;
  type: string;
  name: string;
  memberId: number | null;
  currency: string;
  closed: boolean;
  data: StoredData;
};

const loanModel: AssetModeller = (data, context) => {
  const terms = loanTerms(data);
  if (!terms) return null;
  return {
    value: (date) => (date < terms.disbursed ? 0 : loanOutstanding(data, date, context.asOf)),
    money: terms.payouts.map((payout) => ({ date: payout.date, amount: payout.amount })),
    estimated: false,
  };
};

const currentValueModel: AssetModeller = (data) => constantModel(toNumber(data.current_value));

// A bank balance abroad is known in its own currency today only.
const savingsModel: AssetModeller = (data) => constantModel(toNumber(data.balance));

const models: Record<string, AssetModeller> = {
  fd: depositModel,
  small_saving: depositModel,
  rd: recurringModel,
  ppf: balanceSchemeModel,
  epf: balanceSchemeModel,
  ssy: balanceSchemeModel,
  nps: npsModel,
  savings: savingsModel,
  real_estate: realEstateModel,
  gold: goldModel,
  sgb: sgbModel,
  annuity: annuityModel,
  apy: apyModel,
  bond: bondModel,
  life: currentValueModel,
  other_asset: currentValueModel,
  loan: loanModel,
};

/** Null for types without a past (term and health cover, unknown types) or data the model cannot use. */
export function manualAssetTrack(input: AssetTrackInput, context: TrackContext): Track | null {
  const type = assetTypeOf(input.type);
  const modeller = Object.hasOwn(models, input.type) ? models[input.type] : null;
  if (!type || !modeller) return null;
  const model = modeller(input.data, context, input.type);
  if (!model) return null;

  const foreign = input.currency !== "INR";
  // A balance is converted at today's rate, as it is known only today.
  const rate = (date: string) => (!foreign ? 1 : context.fxAt(input.currency, input.type === "savings" ? context.asOf : date));
  const inRupees = (flows: CashFlow[]) => (foreign ? flows.map((flow) => ({ date: flow.date, amount: flow.amount * rate(flow.date) })) : flows);
  const track: Track = {
    key: `a${input.id}`,
    label: input.name,
    bucket: type.bucket,
    memberId: input.memberId,
    estimated: model.estimated,
    liability: type.liability === true,
    value: foreign ? (date) => model.value(date) * rate(date) : model.value,
    money: inRupees(model.money),
  };
  if (model.cash) track.cash = inRupees(model.cash);
  return track;
}

/**
 * The track ended at the asset's closing: worth nothing from that date, its
 * money cut there, and the amount received on closing counted as taken out
 * (a loan's closing repays it, so adds nothing). Deposits end inside their
 * own model.
 */
export function assetTrack(input: AssetTrackInput, context: TrackContext): Track | null {
  const track = manualAssetTrack(input, context);
  if (!track) return null;
  const closing = isRecord(input.data.closed) ? input.data.closed : null;
  const closedOn = closing ? storedDate(closing.date) : "";
  if (!closing || !closedOn || input.type === "fd" || input.type === "small_saving") return track;

  const amount = toNumber(closing.amount);
  const rate = input.currency === "INR" ? 1 : context.fxAt(input.currency, closedOn);
  const cut = (flows: CashFlow[]) => {
    const before = flows.filter((flow) => flow.date < closedOn);
    if (amount !== 0 && !track.liability) before.push({ date: closedOn, amount: -amount * rate });
    return before;
  };
  const value = track.value;
  const closed: Track = {
    ...track,
    value: (date) => (date >= closedOn ? 0 : value(date)),
    money: cut(track.money),
    capital: cut(track.capital ?? track.money),
  };
  if (track.cash) closed.cash = cut(track.cash);
  return closed;
}
