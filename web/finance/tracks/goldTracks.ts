// The past of gold and Sovereign Gold Bonds, priced by the gold price model.
import { addMonths } from "../../format";
import { type CashFlow, storedDate, toNumber } from "../maths";
import type { AssetModeller } from "./assetModel";
import type { TrackContext } from "./trackTypes";

/** Sovereign Gold Bonds run eight years and pay 2.5 % a year in two parts. */
const sgbMonths = 96;
const sgbHalfYearCoupon = 0.0125;

/** The price on the date, else today's, else the fallback. */
function goldPriceOn(context: TrackContext, date: string, fallback: number): number {
  return context.goldAt(date) || context.goldAt(context.asOf) || fallback;
}

export const goldModel: AssetModeller = (data, context) => {
  const fineGrams = (toNumber(data.grams) * (toNumber(data.karat) || 22)) / 24;
  return { value: (date) => fineGrams * goldPriceOn(context, date, 0), money: [], estimated: true };
};

export const sgbModel: AssetModeller = (data, context) => {
  const issued = storedDate(data.issue_date);
  if (!issued) return null;
  const { asOf } = context;
  const grams = toNumber(data.grams);
  const issuePrice = toNumber(data.issue_price);
  const maturity = addMonths(issued, sgbMonths);
  const cost = grams * issuePrice;
  const money: CashFlow[] = [{ date: issued, amount: cost }];
  const lastCoupon = maturity < asOf ? maturity : asOf;
  for (let k = 1; ; k++) {
    const date = addMonths(issued, 6 * k);
    if (date > lastCoupon) break;
    money.push({ date, amount: -sgbHalfYearCoupon * cost });
  }
  if (maturity <= asOf) money.push({ date: maturity, amount: -grams * goldPriceOn(context, maturity, issuePrice) });
  return {
    value: (date) => (date < issued || date >= maturity ? 0 : grams * goldPriceOn(context, date, issuePrice)),
    money,
    estimated: false,
  };
};
