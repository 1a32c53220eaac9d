// What the add-investment dialog can add, and how a search answer becomes a
// pickable result.
import type { MfSchemeHit } from "../market";
import type { InstrumentKind, SearchHit } from "../data";

export type AddKind = "mf" | "in" | "intl" | "crypto";

export const addKinds: readonly { key: AddKind; label: string; short: string; placeholder: string }[] = [
  { key: "mf", label: "Mutual fund", short: "Any AMFI scheme · daily NAV, SIPs", placeholder: "Fund name, e.g. Parag Parikh Flexi Cap" },
  { key: "in", label: "Indian stock / ETF", short: "NSE / BSE shares, ETFs, REITs", placeholder: "Company or symbol, e.g. HDFC Bank, NIFTYBEES" },
  { key: "intl", label: "International share / ETF", short: "US and other markets, in their currency", placeholder: "e.g. Apple, VT, Vanguard S&P 500" },
  { key: "crypto", label: "Crypto", short: "Bitcoin, Ether and others", placeholder: "e.g. Bitcoin" },
];

export type AddResult = {
  kind: InstrumentKind;
  name: string;
  isin: string | null;
  amfiCode: string | null;
  symbol: string | null;
  exchange: string | null;
  currency: string;
  country: string;
  price: number | null;
};

export function fundResults(hits: readonly MfSchemeHit[]): AddResult[] {
  return hits.map((hit) => ({
    kind: "mf",
    name: hit.name,
    isin: hit.isin_growth,
    amfiCode: hit.code,
    symbol: null,
    exchange: null,
    currency: "INR",
    country: "IN",
    price: hit.nav,
  }));
}

const isIndian = (hit: SearchHit) => /\.(NS|BO)$/.test(hit.symbol);

function keeps(kind: Exclude<AddKind, "mf">, hit: SearchHit): boolean {
  if (kind === "crypto") return hit.kind === "CRYPTOCURRENCY";
  if (kind === "in") return isIndian(hit);
  return !isIndian(hit) && hit.kind !== "MUTUALFUND";
}

function resultKind(hit: SearchHit): InstrumentKind {
  if (hit.kind === "ETF") return "etf";
  return hit.kind === "CRYPTOCURRENCY" ? "crypto" : "stock";
}

export function marketResults(kind: Exclude<AddKind, "mf">, hits: readonly SearchHit[]): AddResult[] {
  return hits
    .filter((hit) => keeps(kind, hit))
    .map((hit) => ({
      kind: resultKind(hit),
      name: hit.name || hit.symbol,
      isin: null,
      amfiCode: null,
      symbol: hit.symbol,
      exchange: hit.exchange || null,
      currency: kind === "in" || hit.symbol.endsWith("-INR") ? "INR" : "USD",
      country: kind === "in" ? "IN" : "US",
      price: null,
    }));
}
