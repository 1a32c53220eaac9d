// The ledger's completeness list: what a family should have recorded, each
// with the page that fixes it, then the problems found in the holdings.
import type { CheckInputs } from "./checkInputs";
import { holdingChecks } from "./holdingChecks";
import type { PortfolioCheck } from "./portfolioTypes";
import { recordChecks } from "./recordChecks";

export type CheckResult = { checks: PortfolioCheck[]; completeness: number; staleCount: number };

export function portfolioChecks(inputs: CheckInputs): CheckResult {
  const holdings = holdingChecks(inputs);
  const checks = [...recordChecks(inputs), ...holdings.checks];
  const done = checks.filter((check) => check.done).length;
  return { checks, completeness: checks.length > 0 ? done / checks.length : 0, staleCount: holdings.staleCount };
}
