// Chart-service quotes for every holding that is not a fund, and for gold.
import { api, dbBatch, dbQuery, errorMessage, type Instrument, type Quote, settingStatement, type Stmt } from "../data";
import { today } from "../format";
import { minorUnitRescale } from "./minorUnitRescale";
import { GOLD_SYMBOL, quoteCurrency, quoteScaleKey } from "../finance";
import { quotePriceRow } from "./quotePriceRow";
import type { RefreshTally } from "./refreshTally";
import { switchRenamedSymbols } from "./renamedSymbols";

const warnedKey = (instrumentId: number) => `currency_warned_${instrumentId}`;

/**
 * Quotes every code once and writes, in one batch, the gold settings, the
 * price rows, the rescaling of instruments found to be quoted in minor
 * units and the currency corrections. Holdings without a price go to the
 * tally's failed names and then to the search for a new trading code. Any
 * failure but the code search's propagates; what was counted stays counted.
 */
export async function refreshQuotePrices(others: Instrument[], tally: RefreshTally): Promise<void> {
  const codes = [...new Set([...others.map((instrument) => instrument.symbol as string), GOLD_SYMBOL])];
  const quotes = await api.quotes(codes);
  if (quotes.some((quote) => quote.price !== null)) tally.okSources += 1;
  else tally.failedSources += 1;

  const [bookkeeping, counts] = await Promise.all([
    dbQuery<{ key: string; value: string | null }>(
      "SELECT key, value FROM settings WHERE key LIKE 'quote_scale_%' OR key LIKE 'currency_warned_%'",
    ),
    dbQuery<{ id: number; n: number }>("SELECT instrument_id AS id, count(*) AS n FROM transactions GROUP BY instrument_id"),
  ]);
  const stored = new Map(bookkeeping.map((row) => [row.key, row.value]));
  const transactionCount = new Map(counts.map((row) => [row.id, row.n]));

  const statements: Stmt[] = [];
  const unpriced: Instrument[] = [];
  let priceRows = 0;
  for (const quote of quotes) {
    if (quote.symbol === GOLD_SYMBOL) {
      statements.push(...goldStatements(quote));
      continue;
    }
    const instrument = others.find((candidate) => candidate.symbol === quote.symbol);
    if (!instrument) continue;
    if (quote.price === null) {
      tally.failed.push(instrument.name);
      unpriced.push(instrument);
      continue;
    }
    const { currency, scale } = quoteCurrency(quote.currency);
    const scaleKey = quoteScaleKey(instrument.id);
    if (scale !== 1 && stored.get(scaleKey) !== String(scale)) {
      statements.push(...minorUnitRescale(instrument.id, scale, quote.price * scale * 10));
    } else if (scale === 1 && stored.has(scaleKey)) {
      statements.push({ sql: "DELETE FROM settings WHERE key = ?", params: [scaleKey] });
    }
    statements.push(
      quotePriceRow(
        instrument.id,
        quote.date ?? today(),
        quote.price * scale,
        quote.prev_close === null ? null : quote.prev_close * scale,
      ),
    );
    priceRows += 1;
    if (currency !== null && currency !== instrument.currency) {
      statements.push(...currencyStatements(instrument, currency, transactionCount.get(instrument.id) ?? 0, stored, tally));
    }
  }
  if (statements.length > 0) await dbBatch(statements);
  tally.updated += priceRows;

  if (unpriced.length > 0 && tally.okSources > 0) {
    try {
      await priceSwitchedHoldings(unpriced, tally);
    } catch (error) {
      tally.errors.push(`Code changes: ${errorMessage(error)}`);
    }
  }
}

// A quote of gold without a price (or of 0) leaves the last gold price standing.
function goldStatements(quote: Quote): Stmt[] {
  if (!quote.price) return [];
  return [
    settingStatement("gold_usd_oz", String(quote.price)),
    settingStatement("gold_date", quote.date ?? today()),
    settingStatement("gold_usd_oz_prev", quote.prev_close === null ? null : String(quote.prev_close)),
  ];
}

// A holding without transactions simply takes the quote's currency. One
// with transactions keeps its own, since its amounts were entered in it, and
// the owner is told once per currency.
function currencyStatements(
  instrument: Instrument,
  currency: string,
  transactions: number,
  stored: Map<string, string | null>,
  tally: RefreshTally,
): Stmt[] {
  if (transactions === 0) {
    return [{ sql: "UPDATE instruments SET currency = ? WHERE id = ?", params: [currency, instrument.id] }];
  }
  if (stored.get(warnedKey(instrument.id)) === currency) return [];
  tally.errors.push(
    `${instrument.name} trades in ${currency}, but its transactions were entered in ${instrument.currency}. Check them.`,
  );
  return [{ sql: "INSERT OR REPLACE INTO settings(key, value) VALUES (?, ?)", params: [warnedKey(instrument.id), currency] }];
}

async function priceSwitchedHoldings(unpriced: Instrument[], tally: RefreshTally): Promise<void> {
  const switched = await switchRenamedSymbols(unpriced);
  if (switched.length === 0) return;
  tally.switched = switched;
  const quotes = await api.quotes(switched.map((record) => record.to));
  const statements: Stmt[] = [];
  const priced: number[] = [];
  quotes.forEach((quote, i) => {
    if (quote.price === null) return;
    statements.push(quotePriceRow(switched[i].id, quote.date ?? today(), quote.price, quote.prev_close));
    priced.push(switched[i].id);
  });
  if (statements.length === 0) return;
  await dbBatch(statements);
  tally.updated += statements.length;
  for (const id of priced) {
    const name = unpriced.find((instrument) => instrument.id === id)?.name;
    const at = name === undefined ? -1 : tally.failed.indexOf(name);
    if (at >= 0) tally.failed.splice(at, 1);
  }
}
