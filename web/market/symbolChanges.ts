// Finding a holding's new NSE trading code in the exchange's equity list
// (by ISIN) or its code-change list (by following old → new).
import type { Instrument, NseListing, NseSymbolChange } from "../data";

/** How a new code was found. */
export type SwitchVia = "isin" | "change" | "manual";

export type SymbolSwitch = {
  /** The new code, "<CODE>.NS". */
  symbol: string;
  /** The company's name. */
  name: string;
  /** The old code. */
  from: string;
  /** The change's effective date, when known. */
  date: string | null;
  via: SwitchVia;
};

const exchangeCode = /^([A-Z0-9&_-]+)\.(NS|BO)$/i;

/** "abc.ns" → "ABC", "M&M.NS" → "M&M"; null for anything but an NSE or BSE code. */
export function nseCodeOf(symbol: string | null | undefined): string | null {
  const match = exchangeCode.exec(String(symbol ?? "").trim());
  return match ? match[1].toUpperCase() : null;
}

/**
 * The code reached by following the changes from `code`, and the date of
 * the last change followed. Each step takes the earliest change not dated
 * before the one before it; a code seen already ends the walk, so a loop
 * stops instead of running forever.
 */
export function followSymbolChanges(code: string, changes: NseSymbolChange[]): { code: string; date: string | null } {
  const byOld = new Map<string, NseSymbolChange[]>();
  for (const change of changes) {
    const old = change.old.toUpperCase();
    byOld.set(old, [...(byOld.get(old) ?? []), change]);
  }
  let current = code;
  let date: string | null = null;
  const seen = new Set([current]);
  for (;;) {
    const next = (byOld.get(current) ?? [])
      .filter((change) => change.date === null || date === null || change.date >= date)
      .sort((a, b) => compareDates(a.date, b.date))[0];
    if (!next || seen.has(next.new.toUpperCase())) return { code: current, date };
    current = next.new.toUpperCase();
    date = next.date ?? date;
    seen.add(current);
  }
}

// A missing date sorts first; Array.prototype.sort is stable, so ties keep list order.
function compareDates(a: string | null, b: string | null): number {
  if (a === b) return 0;
  if (a === null) return -1;
  if (b === null) return 1;
  return a < b ? -1 : 1;
}

/**
 * The switch that moves a holding to its current NSE code, or null. A
 * listing of the holding's ISIN wins (it also moves a BSE holding to NSE);
 * else the change list is followed, and its end is taken only when the
 * equity list is empty or lists it (a code that is not traded is no help).
 */
export function symbolSwitchFor(
  instrument: Pick<Instrument, "symbol" | "isin">,
  listings: NseListing[],
  changes: NseSymbolChange[],
): SymbolSwitch | null {
  const code = nseCodeOf(instrument.symbol);
  if (code === null) return null;
  const from = instrument.symbol as string;

  const byIsin = instrument.isin ? listings.find((listing) => listing.isin === instrument.isin) : undefined;
  if (byIsin) {
    const fresh = byIsin.symbol.toUpperCase();
    if (fresh === code && from.trim().toUpperCase().endsWith(".NS")) return null;
    const followed = followSymbolChanges(code, changes);
    const date = followed.code === fresh ? followed.date : null;
    return { symbol: `${fresh}.NS`, name: byIsin.name, from, date, via: "isin" };
  }

  const followed = followSymbolChanges(code, changes);
  if (followed.code === code) return null;
  const listed = listings.find((listing) => listing.symbol.toUpperCase() === followed.code);
  if (listings.length > 0 && !listed) return null;
  const change = changes.find((candidate) => candidate.new.toUpperCase() === followed.code);
  const name = listed?.name || change?.name || followed.code;
  return { symbol: `${followed.code}.NS`, name, from, date: followed.date, via: "change" };
}

/** Every whole word "Limited" as "Ltd", runs of white space as one space, trimmed. */
export function tidyCompanyName(name: string): string {
  return name.replace(/\bLimited\b/g, "Ltd").replace(/\s+/g, " ").trim();
}
