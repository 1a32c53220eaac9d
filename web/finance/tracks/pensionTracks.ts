// The past of annuities (a lump sum that pays a pension) and of pension
// schemes paid into on a schedule.
import { apyStatus, type CashFlow, scheduleDates, storedDate, storedText, toNumber } from "../maths";
import type { AssetModeller } from "./assetModel";

export const annuityModel: AssetModeller = (data, context) => {
  const bought = storedDate(data.purchase_date);
  const firstPayout = storedDate(data.start);
  if (!bought || !firstPayout) return null;
  const { asOf } = context;
  const price = toNumber(data.purchase_price);
  const pension = toNumber(data.pension);
  const end = storedDate(data.end);
  const refunded = data.refund !== "no";
  const lastPayout = end && end < asOf ? end : asOf;
  const money: CashFlow[] = [
    { date: bought, amount: price },
    ...scheduleDates(firstPayout, storedText(data.frequency) || "monthly", lastPayout).map((date) => ({ date, amount: -pension })),
  ];
  if (refunded && end && end <= asOf) money.push({ date: end, amount: -price });
  return {
    value: (date) => (refunded && date >= bought && (!end || date < end) ? price : 0),
    money,
    estimated: false,
  };
};

export const apyModel: AssetModeller = (data, context) => {
  const start = storedDate(data.start);
  if (!start) return null;
  const { asOf } = context;
  const paid = apyStatus(data, asOf).count;
  const contribution = toNumber(data.contribution);
  const money = scheduleDates(start, storedText(data.frequency) || "monthly", asOf, paid).map((date) => ({ date, amount: contribution }));
  return { value: (date) => apyStatus(data, date).paid, money, estimated: false };
};
