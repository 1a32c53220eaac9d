// The ledger's completeness list: what a family should have recorded, each
// with the page that fixes it, then the problems found in the holdings.
import type { DemergerSuggestion, ManualHolding, PortfolioData, Position } from "./portfolioTypes";
import { holdingChecks } from "./holdingChecks";
import { recordChecks } from "./recordChecks";

export type PortfolioCheck = {
  /** nominees, balances, cas, cover, emergency, docs, backup, demerger-<key>, dead-prices, prices, fx, nri */
  id: string;
  label: string;
  detail: string;
  done: boolean;
  to: string;
};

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

export type CheckResult = { checks: PortfolioCheck[]; completeness: number; staleCount: number };

export function portfolioChecks(inputs: CheckInputs): CheckResult {
  const holdings = holdingChecks(inputs);
  const checks = [...recordChecks(inputs), ...holdings.checks];
  const done = checks.filter((check) => check.done).length;
  return { checks, completeness: checks.length > 0 ? done / checks.length : 0, staleCount: holdings.staleCount };
}
