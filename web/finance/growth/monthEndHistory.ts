// Filling the month-end history table from the market-data services: each
// held instrument's prices, the rupee rate of every currency in the ledger,
// and the gold price. Each series is fetched and written on its own, so one
// that fails never stops the others.
import { GOLD_SYMBOL, quoteCurrency, quoteScaleOf } from "../prices";
import { api, dbBatch, errorMessage, type PricePoint, setSetting } from "../../data";
import { isoNow, today as todayDate } from "../../format";
import { loadPortfolioData } from "../portfolio";
import { monthEndPoints } from "./monthEndPoints";

export type HistoryUpdate = {
  /** Series written. */
  updated: number;
  /** "<name>: <error>" for each series that failed. */
  failed: string[];
  /** Instruments with neither a scheme code nor a symbol. */
  skipped: string[];
};

/** Rates and gold reach back further than the holdings, for the reports' ten-year views. */
const fxYearsBack = 10;

const insertPoint = "INSERT OR REPLACE INTO history(key, date, value) VALUES (?,?,?)";

export async function updateMonthEndHistory(today: string = todayDate()): Promise<HistoryUpdate> {
  const raw = await loadPortfolioData();
  const firstDate = raw.txns[0]?.date ?? today;
  const firstYear = Number(firstDate.slice(0, 4));
  const result: HistoryUpdate = { updated: 0, failed: [], skipped: [] };

  const writeSeries = async (key: string, points: PricePoint[]) => {
    const marketWide = key.startsWith("gold:") || key.startsWith("fx:");
    const kept = marketWide ? points : points.filter((point) => point.date >= `${firstYear}-01-01`);
    const monthly = monthEndPoints(kept, today);
    if (monthly.length === 0) return;
    await dbBatch(monthly.map((point) => ({ sql: insertPoint, params: [key, point.date, point.value] })));
    result.updated++;
  };
  const fetchSeries = async (key: string, failure: string, fetch: () => Promise<PricePoint[]>) => {
    try {
      await writeSeries(key, await fetch());
    } catch (error) {
      result.failed.push(`${failure}: ${errorMessage(error)}`);
    }
  };

  const held = new Set(raw.txns.map((txn) => txn.instrument_id));
  const instruments = raw.instruments.filter((instrument) => held.has(instrument.id));
  const scales = await quoteScales(instruments.filter((i) => i.kind !== "mf" && i.symbol && i.currency !== "INR").map((i) => i.symbol!));
  for (const instrument of instruments) {
    const key = `i:${instrument.id}`;
    if (instrument.kind === "mf" && instrument.amfi_code) {
      const code = instrument.amfi_code;
      await fetchSeries(key, instrument.name, () => api.mfHistory(code));
    } else if (instrument.symbol) {
      const symbol = instrument.symbol;
      await fetchSeries(key, instrument.name, async () => {
        const points = await api.historyWeekly(symbol);
        const scale = scales.get(symbol) ?? (await quoteScaleOf(instrument.id));
        return points.map((point) => ({ date: point.date, nav: point.nav * scale }));
      });
    } else {
      result.skipped.push(instrument.name);
    }
  }

  const currencies = new Set([...raw.instruments, ...raw.assets].map((row) => row.currency));
  currencies.add("USD");
  currencies.delete("INR");
  const fxStart = `${Math.min(firstYear, Number(today.slice(0, 4)) - fxYearsBack)}-01-01`;
  for (const currency of [...currencies].sort()) {
    await fetchSeries(`fx:${currency}`, `${currency} rates`, () => api.fxHistory(currency, fxStart));
  }
  await fetchSeries("gold:usd_oz", "Gold", () => api.history(GOLD_SYMBOL));

  await setSetting("history_updated_at", isoNow());
  await setSetting(
    "history_incomplete",
    result.failed.length > 0 ? JSON.stringify({ month: today.slice(0, 7), names: result.failed }) : "",
  );
  return result;
}

/** Symbol → the multiplier that brings its quotes to the whole currency unit (pence → pounds); empty when the quotes fail. */
async function quoteScales(symbols: string[]): Promise<Map<string, number>> {
  const scales = new Map<string, number>();
  if (symbols.length === 0) return scales;
  try {
    for (const quote of await api.quotes(symbols)) {
      if (quote.currency) scales.set(quote.symbol, quoteCurrency(quote.currency).scale);
    }
  } catch {
    // Without quotes each instrument's remembered scale is used instead.
  }
  return scales;
}
