// What every asset page is handed besides its holding: the figures of the
// whole family's portfolio that valuing one asset needs.
import type { ComponentType } from "react";
import { fxRateAt, type LoadedPortfolio, type ManualHolding, type SchemeRateKey, schemeRatesFromSettings } from "../finance";

export type AssetPageContext = {
  holding: ManualHolding;
  /** Rupees per gram of 24-karat gold, null when unknown. */
  goldPerGram: number | null;
  /** Every asset's name by id, for links between assets. */
  names: ReadonlyMap<number, string>;
  /** The owner's scheme rates, fractions, only where set. */
  schemeRates: Partial<Record<SchemeRateKey, number>>;
  /** Rupees per unit of a currency on a date. */
  fxAt: (currency: string, date: string) => number;
  settings: Readonly<Record<string, string>>;
};

export type AssetPage = ComponentType<AssetPageContext>;

export function assetPageContext(holding: ManualHolding, { raw, p }: LoadedPortfolio): AssetPageContext {
  return {
    holding,
    goldPerGram: p.goldPerGram,
    names: new Map(raw.assets.map((asset) => [asset.id, asset.name])),
    schemeRates: schemeRatesFromSettings(raw.settings),
    fxAt: fxRateAt(raw.fx, raw.fxHistory),
    settings: raw.settings,
  };
}

/** The holding with this id, open or closed. */
export function findHolding({ p }: LoadedPortfolio, id: number): ManualHolding | null {
  return p.manual.find((m) => m.asset.id === id) ?? p.closedManual.find((m) => m.asset.id === id) ?? null;
}
