// Price histories for the page's life: one request per series, shared by
// every panel that draws it; a failed request is forgotten so the next
// caller asks again.
import type { SeriesPoint } from "../../finance";
import { api, type PricePoint } from "../../data";
import type { PathChoice } from "./whatIfPath";

const histories = new Map<string, Promise<SeriesPoint[]>>();

function cached(key: string, fetch: () => Promise<PricePoint[]>): Promise<SeriesPoint[]> {
  let series = histories.get(key);
  if (!series) {
    series = fetch().then((points) => points.filter((point) => point.nav > 0).map((point) => ({ date: point.date, value: point.nav })));
    histories.set(key, series);
    series.catch(() => {
      if (histories.get(key) === series) histories.delete(key);
    });
  }
  return series;
}

/** A comparison's history: daily NAV for a fund, month-end closes for a symbol; none for a rate. */
export function benchmarkHistory(choice: PathChoice): Promise<SeriesPoint[]> {
  if (choice.kind === "mf") return cached(`mf:${choice.code}`, () => api.mfHistory(choice.code));
  if (choice.kind === "symbol") return cached(`sym:${choice.symbol}`, () => api.history(choice.symbol));
  return Promise.resolve([]);
}

export function weeklyHistory(symbol: string): Promise<SeriesPoint[]> {
  return cached(`week:${symbol}`, () => api.historyWeekly(symbol));
}
