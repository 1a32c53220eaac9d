// The price refresh: one job that brings in, in order, fund NAVs, quotes
// and gold, new trading codes, exchange rates, dividends and the market
// indicators. A failing source never stops it: each step is guarded, its
// failure becomes a message, and the other steps still run.
import { dbBatch, dbQuery, errorMessage, type Instrument, settingStatement, singleFlight } from "../data";
import { syncDividends } from "./dividendSync";
import { fixEntitlementSymbols } from "./entitlementSymbols";
import { refreshFundPrices } from "./fundPrices";
import { refreshFxRates } from "./fxRates";
import { refreshMarketIndicators } from "./marketIndicatorsRefresh";
import { refreshQuotePrices } from "./quotePrices";
import { emptyTally, type PriceRefreshResult } from "./refreshTally";
import { isoNow } from "../format";

export type PriceRefreshOptions = {
  /** Sync the AMFI list within its six hours, and dividends within their day. */
  forceAmfi?: boolean;
};

/**
 * One run. Only the ledger itself failing (locked, say) while the
 * instruments are read or the outcome is stamped makes it throw; every
 * market source's failure is reported in the result instead.
 */
export async function runPriceRefresh({ forceAmfi = false }: PriceRefreshOptions = {}): Promise<PriceRefreshResult> {
  const tally = emptyTally();
  const guard = async (label: string, countsAsSource: boolean, step: () => Promise<void>) => {
    try {
      await step();
    } catch (error) {
      if (countsAsSource) tally.failedSources += 1;
      tally.errors.push(`${label}: ${errorMessage(error)}`);
    }
  };

  // Not a source, but a failure here must not keep the sources from running.
  await guard("Entitlement codes", false, fixEntitlementSymbols);

  const instruments = await dbQuery<Instrument>("SELECT * FROM instruments");
  const funds = instruments.filter((instrument) => instrument.kind === "mf");
  const others = instruments.filter((instrument) => instrument.kind !== "mf" && instrument.symbol);

  if (funds.length > 0) {
    await guard("AMFI", true, async () => {
      await refreshFundPrices(forceAmfi, tally);
      tally.okSources += 1;
    });
  }
  await guard("Quotes", true, () => refreshQuotePrices(others, tally));
  await guard("FX", true, () => refreshFxRates(tally));
  await guard("Dividends", false, async () => {
    tally.dividends = await syncDividends(forceAmfi);
  });
  try {
    await refreshMarketIndicators();
  } catch {
    // The strip keeps its last values; nothing to report.
  }

  await dbBatch([
    ...(tally.okSources > 0 ? [settingStatement("prices_updated_at", isoNow())] : []),
    settingStatement("prices_refresh_failed", JSON.stringify({ holdings: tally.failed.length, sources: tally.failedSources })),
  ]);
  const { okSources: _ok, failedSources: _failed, ...result } = tally;
  return result;
}

/** The refresh, single-flight: a call during a run gets that run's result, its own options ignored. */
export const refreshPrices: (options?: PriceRefreshOptions) => Promise<PriceRefreshResult> = singleFlight(runPriceRefresh);
