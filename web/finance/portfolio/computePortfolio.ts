// The portfolio: every holding valued on one date, per member or for the
// whole family, from one raw read of the ledger. Pure: it reads nothing
// itself, so it can run again for each member on the same read.
import { today } from "../../format";
import { dayChangeByBucket } from "./dayChangeByBucket";
import { memberNamer } from "./memberNames";
import { netWorthChange } from "./netWorthChange";
import { portfolioChecks } from "./portfolioChecks";
import { portfolioEvents } from "./portfolioEvents";
import { allocationOf, netWorthByMember, portfolioTotals } from "./portfolioSummary";
import type { Portfolio, PortfolioData } from "./portfolioTypes";
import { parseRefreshIssues } from "./refreshIssues";
import { valueHoldings } from "./valueHoldings";

export function computePortfolio(data: PortfolioData, memberId: number | null, asOf: string = today()): Portfolio {
  const { settings } = data;
  const { context, knownRate, positions, demergers, manual, closedManual, missingCurrencies } = valueHoldings(data, memberId, asOf);
  positions.sort((a, b) => b.value - a.value);
  const openPositions = positions.filter((position) => !position.closed);

  const totals = portfolioTotals(positions, manual, asOf);
  const memberName = memberNamer(data.members);
  // Events may value a maturing asset again; the checks then see every currency found missing.
  const events = portfolioEvents({ manual, documents: data.documents, memberId, memberName, context, latestRate: knownRate });
  const { checks, completeness, staleCount } = portfolioChecks({
    raw: data,
    memberId,
    asOf,
    manual,
    positions: openPositions,
    demergers,
    missingCurrencies,
    lifeCover: totals.lifeCover,
  });
  const snapshotMember = memberId ?? 0;
  const snapshots = data.snapshots.filter((snapshot) => snapshot.member_id === snapshotMember && snapshot.date < asOf);
  const priceDates = openPositions.map((position) => position.priceDate).filter((date): date is string => date !== null);

  return {
    asOf,
    memberId,
    positions,
    manual,
    closedManual,
    totals,
    allocation: allocationOf(positions, manual, totals.assets),
    byMember: memberId === null ? netWorthByMember(data.members, positions, manual) : [],
    events,
    checks,
    completeness,
    change: netWorthChange(snapshots, totals.netWorth, asOf),
    goldPerGram: context.goldPerGram,
    pricesUpdatedAt: settings.prices_updated_at ?? null,
    refreshIssues: parseRefreshIssues(settings.prices_refresh_failed),
    lastPriceDate: priceDates.length > 0 ? priceDates.reduce((a, b) => (a > b ? a : b)) : null,
    dayByBucket: dayChangeByBucket(
      openPositions,
      manual.filter((holding) => !holding.liability),
      settings,
      asOf,
    ),
    staleCount,
  };
}
