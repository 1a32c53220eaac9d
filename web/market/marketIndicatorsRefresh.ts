import { api, getSetting, setSetting } from "../data";
import { isoNow, today as localToday } from "../format";
import {
  indicatorBaseDates,
  type IndicatorBases,
  marketIndicators,
  marketIndicatorsKey,
  marketStripHiddenKey,
  parseMarketIndicators,
  type StoredQuote,
} from "./marketIndicators";

/**
 * Stores the strip's quotes and the month and year bases, unless the strip
 * is hidden. The two historical closes of a symbol are asked once a month
 * (again while one is unknown); a failed one is stored as null.
 *
 * Throws when the quotes fail, leaving the stored indicators as they were.
 * The quote command itself succeeds offline with an error per code, so
 * quotes of which none has a price count as failed: storing them would
 * empty the strip instead of keeping its last known values.
 */
export async function refreshMarketIndicators(today: string = localToday()): Promise<void> {
  if ((await getSetting(marketStripHiddenKey)) === "1") return;
  const stored = parseMarketIndicators(await getSetting(marketIndicatorsKey));
  const symbols = marketIndicators.map((indicator) => indicator.symbol);

  const answers = await api.quotes(symbols);
  const quotes: Record<string, StoredQuote> = {};
  for (const answer of answers) {
    if (answer.price !== null && answer.price > 0) {
      quotes[answer.symbol] = { price: answer.price, prev: answer.prev_close, date: answer.date };
    }
  }
  if (Object.keys(quotes).length === 0) {
    throw new Error(answers.find((answer) => answer.error)?.error ?? "No market quotes");
  }

  const month = today.slice(0, 7);
  const baseDates = indicatorBaseDates(today);
  const kept: Record<string, Partial<IndicatorBases>> = stored && stored.baseMonth === month ? (stored.bases ?? {}) : {};
  const closeOn = (symbol: string, date: string) =>
    api.priceOn(symbol, date).then(
      (point) => point?.nav ?? null,
      () => null,
    );
  const bases = Object.fromEntries(
    await Promise.all(
      symbols.map(async (symbol): Promise<[string, IndicatorBases]> => {
        const [monthBase, yearBase] = await Promise.all([
          kept[symbol]?.month ?? closeOn(symbol, baseDates.month),
          kept[symbol]?.year ?? closeOn(symbol, baseDates.year),
        ]);
        return [symbol, { month: monthBase, year: yearBase }];
      }),
    ),
  );
  await setSetting(marketIndicatorsKey, JSON.stringify({ fetchedAt: isoNow(), quotes, baseMonth: month, bases }));
}
