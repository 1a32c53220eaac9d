// The net-worth hero's figures: the headline split into number and unit,
// the recent change, and the three tiles.
import type { DashboardPortfolio } from "./dashboardView";
import { formatDate, formatMoney, formatMoneyShort, formatPct } from "../format";

export type NetWorthFigures = {
  number: string;
  unit: string | null;
  full: string;
  badge: { text: string; tooltip: string; negative: boolean } | null;
  assetsSub: string;
  liabilitiesSub: string;
  coverSub: string;
};

/** "₹1.23 Cr" → "₹1.23" and "Cr"; amounts without a lakh or crore unit stay whole. */
export function splitShortMoney(text: string): { number: string; unit: string | null } {
  const match = /\s(Cr|L)$/.exec(text);
  return match ? { number: text.slice(0, match.index), unit: match[1] } : { number: text, unit: null };
}

export function netWorthFigures(p: Pick<DashboardPortfolio, "totals" | "change" | "positions" | "manual">): NetWorthFigures {
  const { totals, change } = p;
  const holdings =
    p.positions.filter((position) => !position.closed).length + p.manual.filter((holding) => !holding.liability).length;

  let badge: NetWorthFigures["badge"] = null;
  if (change) {
    const negative = change.delta < 0;
    badge = {
      text: `${negative ? "▼" : "▲"} ${formatMoneyShort(Math.abs(change.delta))} in the last ${change.days} days`,
      tooltip: `Compared with ${formatDate(change.since)}`,
      negative,
    };
  }

  const liabilitiesSub =
    totals.liabilities > 0 && totals.assets > 0 ? `${formatPct(totals.liabilities / totals.assets, 0)} of assets` : "No loans recorded";
  const health = totals.healthCover > 0 ? `health ${formatMoneyShort(totals.healthCover)}` : null;
  let coverSub = "None recorded";
  if (totals.lifePolicies > 0) {
    const policies = `${totals.lifePolicies} ${totals.lifePolicies === 1 ? "policy" : "policies"}`;
    coverSub = health ? `${policies} · ${health}` : policies;
  } else if (health) coverSub = health;

  return {
    ...splitShortMoney(formatMoneyShort(totals.netWorth)),
    full: formatMoney(totals.netWorth),
    badge,
    assetsSub: `${holdings} ${holdings === 1 ? "holding" : "holdings"}`,
    liabilitiesSub,
    coverSub,
  };
}
