// A real ledger behind the development host, with every market service it
// fetches from pointed at one fake market. Each test starts from an empty
// ledger and a fake market that knows nothing.
import { afterAll, beforeAll, beforeEach } from "vitest";
import { dbBatch } from "../data/sql";
import { startDevhost, type Devhost } from "../data/testing/devhost";
import { startFakeMarket, type FakeMarket } from "./fakeMarket";

export type MarketLedger = { host: Devhost; market: FakeMarket };

// Members first: their rows cascade to transactions, SIP plans and assets.
const pageTables = ["members", "instruments", "assets", "mf_schemes", "prices", "fx_rates", "history", "settings"];

/** Starts both for the calling test file; the returned function gives them inside a test. */
export function useMarketLedger(): () => MarketLedger {
  let running: MarketLedger | undefined;
  beforeAll(async () => {
    const market = await startFakeMarket();
    try {
      running = { host: await startDevhost({ endpoints: market.endpoints }), market };
    } catch (error) {
      await market.stop();
      throw error;
    }
  });
  beforeEach(async () => {
    running!.market.reset();
    await dbBatch(pageTables.map((table) => ({ sql: `DELETE FROM ${table}` })));
  });
  afterAll(async () => {
    await running?.host.stop();
    await running?.market.stop();
  });
  return () => running!;
}
