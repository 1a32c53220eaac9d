// The price of a gram of gold on past dates, from the month-end history of
// the dollar price per ounce. The model is scaled so that it meets today's
// price, which may include the user's own figure or a different premium.
import { gramsPerTroyOunce, type SeriesPoint, seriesValueAt } from "../maths";

export function goldPriceModel(
  history: readonly SeriesPoint[],
  usdRate: (date: string) => number,
  premium: number,
  priceNow: number | null,
  modelNow: number | null,
  date: string,
): (date: string) => number | null {
  if (history.length === 0) return () => priceNow;
  const model = (on: string): number | null => {
    const usdPerOunce = seriesValueAt(history, on) ?? history[0].value;
    if (usdPerOunce === 0) return null;
    return (usdPerOunce * usdRate(on) * (1 + premium)) / gramsPerTroyOunce;
  };
  const reference = modelNow || model(history[history.length - 1].date);
  const scale = priceNow && reference ? priceNow / reference : 1;
  const thisMonth = `${date.slice(0, 7)}-01`;
  return (on) => {
    if (on >= thisMonth) return priceNow;
    const modelled = model(on);
    return modelled === null ? priceNow : modelled * scale;
  };
}
