// When a holding's page warns about its trading code or its price.
import type { Position } from "../finance";
import { lastSymbolChange, nseCodeOf, type SymbolHistoryEntry } from "../market";
import type { Instrument } from "../data";
import { daysBetween } from "../format";

const recentChangeDays = 60;
const oldPriceDays = 7;

export const isShare = (kind: string) => kind === "stock" || kind === "etf";

/** The last code change of a share, while it is recent enough to mention. */
export function recentSymbolChange(inst: Pick<Instrument, "kind" | "data">, today: string): SymbolHistoryEntry | null {
  if (!isShare(inst.kind)) return null;
  const change = lastSymbolChange(inst);
  if (!change) return null;
  const happened = (change.switched_at || change.until).slice(0, 10);
  return daysBetween(happened, today) <= recentChangeDays ? change : null;
}

/** An open share with a code whose price is missing or more than a week old. */
export function lacksFreshPrice(pos: Pick<Position, "closed" | "priceDate" | "noPrice" | "instrument">, today: string): boolean {
  if (pos.closed || !isShare(pos.instrument.kind) || !pos.instrument.symbol) return false;
  return pos.noPrice || pos.priceDate === null || daysBetween(pos.priceDate, today) > oldPriceDays;
}

/** The exchange's own code when there is one ("TMPV" for "TMPV.NS"). */
export const displayCode = (symbol: string) => nseCodeOf(symbol) ?? symbol;
