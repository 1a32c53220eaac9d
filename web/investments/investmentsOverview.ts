// The blocks above the holdings tables: today's biggest moves and how fresh
// the prices of the open holdings are.
import type { Position } from "../finance";

export type Move = { position: Position; change: number; pct: number };

/** The five open holdings that moved most today, either way. */
export function biggestMoves(positions: readonly Position[], count = 5): Move[] {
  return positions
    .filter((position) => !position.closed && position.dayChange !== 0)
    .sort((a, b) => Math.abs(b.dayChange) - Math.abs(a.dayChange))
    .slice(0, count)
    .map((position) => {
      const before = position.value - position.dayChange;
      return { position, change: position.dayChange, pct: before > 0 ? position.dayChange / before : 0 };
    });
}

export type PriceSources = { amfi: string | null; market: string | null; outOfDate: Position[] };

const latest = (dates: (string | null)[]) => dates.reduce<string | null>((best, date) => (date && (!best || date > best) ? date : best), null);

export function priceSources(positions: readonly Position[]): PriceSources {
  const open = positions.filter((position) => !position.closed);
  return {
    amfi: latest(open.filter((position) => position.priceSource === "AMFI").map((position) => position.priceDate)),
    market: latest(open.filter((position) => position.priceSource === "Yahoo").map((position) => position.priceDate)),
    outOfDate: open.filter((position) => position.stale || position.noPrice),
  };
}
