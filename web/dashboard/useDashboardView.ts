// The dashboard's view: computed from the fresh reads once they are all in,
// until then the view stored at the last computation when it is current,
// else what has loaded so far. A complete fresh view computed under one
// revision is stored for the next unlock.
import { replaceEqualDeep, useQuery } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo } from "react";
import { useBasis, usePortfolio, usePortfolioTracks, useToday } from "../app";
import { storedViewQuery, storeView, type ViewKey } from "./dashboardCache";
import { type DashboardView, dashboardView, wealthChoices, type WealthScope, type WealthView, wealthKey, wealthView } from "./dashboardView";
import { useCashSources } from "./money/cashSources";

export type DashboardState = {
  /** null while nothing can be drawn. */
  view: DashboardView | null;
  /** The wealth chart for a range and scope; null while it cannot be computed. */
  wealthOf: (years: number | null, scope: WealthScope) => WealthView | null;
  portfolio: ReturnType<typeof usePortfolio>;
};

export function useDashboardView(memberId: number | null): DashboardState {
  const date = useToday();
  const [basis] = useBasis();
  const key: ViewKey = useMemo(() => ({ date, memberId, basis }), [date, memberId, basis]);
  const portfolio = usePortfolio();
  const tracks = usePortfolioTracks(memberId).data;
  const sources = useCashSources().data;
  // Never read again while mounted but after a write, which marks it stale until it answers.
  const stored = useQuery({ ...storedViewQuery(key), staleTime: Infinity });
  const current = stored.data && !stored.isStale ? stored.data : null;

  const loaded = portfolio.data;
  const fresh = useMemo(
    () => (loaded ? dashboardView({ p: loaded.p, settings: loaded.raw.settings, tracks, sources, date, basis }) : null),
    [loaded, tracks, sources, date, basis],
  );
  // The complete fresh view, with the wealth ranges the stored one holds,
  // keeps the stored view's objects wherever they are equal: when nothing
  // changed, it is the stored view itself and no panel draws again.
  const computed = useMemo(() => {
    if (!fresh || !tracks || !sources) return null;
    if (!current) return fresh;
    for (const { years, scope } of wealthChoices) {
      const choice = wealthKey(years, scope);
      if (current.wealth[choice]) fresh.wealth[choice] = wealthView(tracks, years, scope, date);
    }
    return replaceEqualDeep(current, fresh);
  }, [fresh, tracks, sources, current, date]);
  const view = computed ?? current ?? fresh;

  const wealthOf = useCallback(
    (years: number | null, scope: WealthScope) => {
      const choice = wealthKey(years, scope);
      const known = view?.wealth[choice];
      if (known) return known;
      if (!view || view !== computed || !tracks) return null;
      // Kept in the view, so that what the chart was shown is stored with it.
      return (view.wealth[choice] = wealthView(tracks, years, scope, date));
    },
    [view, computed, tracks, date],
  );

  // After the panels drew the computed view (the wealth chart's default range asked for), store it unless it is the stored one.
  useEffect(() => {
    if (!computed || computed === current || !loaded || !tracks || !sources || stored.isFetching) return;
    const { revision } = loaded;
    const sameRead = revision !== null && tracks.revision === revision && sources.revision === revision;
    const sameDay = loaded.p.asOf === date && tracks.date === date && loaded.p.memberId === memberId;
    if (sameRead && sameDay) void storeView(revision, key, computed).catch(() => undefined);
  }, [computed, current, loaded, tracks, sources, date, memberId, key, stored.isFetching]);

  return { view, wealthOf, portfolio };
}
