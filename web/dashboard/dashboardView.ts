// Everything the dashboard draws, as plain data: computed from the
// portfolio, its value tracks and the money's sources, or read back from the
// ledger where the last computation was stored (dashboardCache.ts). Both
// ways draw through the same panels from the same figures, so a stored view
// shows exactly what a fresh computation shows.
import {
  type AssetClassKey,
  type MonthEndPoint,
  type Portfolio,
  type PortfolioTracks,
  type Position,
  type YearBasis,
  type YearGrowth,
  yearlyGrowth,
} from "../finance";
import { chartSeries, valueChartRange, type ValueChartRange } from "../charts";
import { groupHoldings } from "./groupHoldings";
import { type HoldingGroupCard, holdingGroupCards } from "./holdingGroups";
import type { CashSources } from "./money/cashSources";
import { type MonthMoney, monthMoney } from "./money/moneyModel";
import type { ForecastMonth } from "./money/moneyTypes";
import { upcomingMoney } from "./money/upcomingMoney";
import { type ClassReturn, returnsByClass } from "./returnsByClass";
import { xirrCountsText } from "./xirrCounts";

export type WealthScope = "total" | "market";
/** The wealth chart's points and the summary above it for one range and scope. */
export type WealthView = { points: readonly MonthEndPoint[]; range: ValueChartRange };
export type ClassReturnsView = { rows: ClassReturn[]; counts: string };
export type Next12View = { months: ForecastMonth[]; hasIncome: boolean };

/**
 * The portfolio as the dashboard reads it: without each holding's cash flows
 * (its return is computed already), which are most of a large ledger's
 * portfolio and no panel draws. A panel that came to read them would not
 * compile against this type.
 */
export type DashboardPortfolio = Omit<Portfolio, "positions"> & { positions: Omit<Position, "flows">[] };

const withoutFlows = (p: Portfolio): DashboardPortfolio => ({ ...p, positions: p.positions.map(({ flows: _, ...position }) => position) });

/** Each figure is null while what it is computed from loads. */
export type DashboardView = {
  p: DashboardPortfolio;
  /** The ledger's settings the market strip and the header read. */
  settings: Readonly<Record<string, string>>;
  /** Asset classes kept out of the growth figures; empty while the tracks load. */
  excluded: readonly AssetClassKey[];
  /** The wealth chart's views computed so far, by `wealthKey`: the others show as loading where none can be computed. */
  wealth: Record<string, WealthView>;
  /** Holding group cards, their tracks' rows loading while the tracks load. */
  groups: HoldingGroupCard[];
  growth: YearGrowth[] | null;
  returns: ClassReturnsView | null;
  month: MonthMoney | null;
  next12: Next12View | null;
};

export type WealthChoice = { years: number | null; scope: WealthScope };

/** Every range and scope the wealth chart offers. */
export const wealthChoices: readonly WealthChoice[] = [1, 3, 5, null].flatMap((years) =>
  (["total", "market"] as const).map((scope) => ({ years, scope })),
);

export const wealthKey = (years: number | null, scope: WealthScope) => `${years ?? "all"}:${scope}`;

// The growth report's years shown on the dashboard.
const growthYears = 6;

const countedTracks = (tracks: PortfolioTracks) => tracks.tracks.filter((track) => !track.liability && !tracks.excluded.includes(track.bucket));

/** The wealth chart over `years` back from `asOf` (null: all), every asset or the market's alone. */
export function wealthView(tracks: PortfolioTracks, years: number | null, scope: WealthScope, asOf: string): WealthView {
  const shown = tracks.tracks.filter((track) => !track.liability && (scope === "total" || !tracks.excluded.includes(track.bucket)));
  return { points: chartSeries(shown, asOf, years), range: valueChartRange(shown, asOf, years) };
}

export type ViewInputs = {
  p: Portfolio;
  settings: Readonly<Record<string, string>>;
  tracks: PortfolioTracks | undefined;
  sources: CashSources | undefined;
  date: string;
  basis: YearBasis;
};

/** The view of what has loaded, without the wealth chart's views (computed as the chart asks for them). */
export function dashboardView({ p, settings, tracks, sources, date, basis }: ViewInputs): DashboardView {
  const returns = tracks && returnsByClass(tracks.tracks, tracks.excluded, date, basis);
  const forecastAssets = p.manual.map((holding) => ({ name: holding.asset.name, type: holding.asset.type, data: holding.data, liability: holding.liability }));
  return {
    p: withoutFlows(p),
    settings,
    excluded: tracks?.excluded ?? [],
    wealth: {},
    groups: holdingGroupCards({
      holdings: groupHoldings(p),
      dayByBucket: p.dayByBucket,
      tracks: tracks?.tracks ?? null,
      today: date,
      basis,
      excluded: tracks?.excluded ?? [],
    }),
    growth: tracks ? yearlyGrowth(countedTracks(tracks), basis, date, growthYears) : null,
    returns: returns ? { rows: returns.rows, counts: xirrCountsText(returns.entries, date) } : null,
    month: tracks && sources ? monthMoney(tracks.tracks, sources, date.slice(0, 7), date) : null,
    next12: sources ? { months: upcomingMoney(forecastAssets, date, 12, sources.incomes, sources.sips), hasIncome: sources.incomes.length > 0 } : null,
  };
}
