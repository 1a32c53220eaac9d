// What the completeness checks read: the ledger's records and the holdings in view.
import type { DemergerSuggestion, ManualHolding, PortfolioData, Position } from "./portfolioTypes";

export type CheckInputs = {
  raw: Pick<PortfolioData, "folios" | "documents" | "notes" | "instruments" | "members" | "settings" | "lastImport">;
  memberId: number | null;
  asOf: string;
  /** Open holdings in view. */
  manual: readonly ManualHolding[];
  /** Open positions in view. */
  positions: readonly Position[];
  demergers: readonly DemergerSuggestion[];
  missingCurrencies: ReadonlySet<string>;
  lifeCover: number;
};
