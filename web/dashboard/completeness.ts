// The completeness checklist: how complete the ledger is and what to tidy up first.
import type { Portfolio, PortfolioCheck } from "../finance";

const checksShown = 6;

export function completenessSummary(p: Pick<Portfolio, "completeness" | "checks">): {
  percent: number;
  subtitle: string;
  checks: PortfolioCheck[];
} {
  const open = p.checks.filter((check) => !check.done);
  return {
    percent: Math.round(p.completeness * 100),
    subtitle: `${open.length} ${open.length === 1 ? "thing" : "things"} to tidy up`,
    checks: [...open, ...p.checks.filter((check) => check.done)].slice(0, checksShown),
  };
}
