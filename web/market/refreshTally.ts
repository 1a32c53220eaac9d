// What one price refresh has gathered so far. The steps add to it as they
// go, so that a step failing half-way still reports what it did write.
import type { SymbolSwitchRecord } from "./renamedSymbols";

export type PriceRefreshResult = {
  /** Price rows written. */
  updated: number;
  /** Names of holdings left without a price. */
  failed: string[];
  /** Messages in the order they arose. */
  errors: string[];
  /** Present only when trading codes were switched. */
  switched?: SymbolSwitchRecord[];
  /** Present when the dividend sync ran without throwing: dividends added. */
  dividends?: number;
};

export type RefreshTally = PriceRefreshResult & { okSources: number; failedSources: number };

export function emptyTally(): RefreshTally {
  return { updated: 0, failed: [], errors: [], okSources: 0, failedSources: 0 };
}
