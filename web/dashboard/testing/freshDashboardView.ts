// The dashboard's view computed afresh through the very queries the page
// reads, for the tests that hold a stored view against it.
import { QueryClient } from "@tanstack/react-query";
import { expect } from "vitest";
import { portfolioQuery, portfolioTracksQuery } from "../../app";
import type { YearBasis } from "../../finance";
import { today } from "../../format";
import { storeView, type ViewKey } from "../dashboardCache";
import { type DashboardView, dashboardView, type WealthChoice, wealthChoices, wealthKey, wealthView } from "../dashboardView";
import { cashSourcesQuery } from "../money/cashSources";

/** The wealth chart's default, as the panel first draws it. */
export const defaultWealth: readonly WealthChoice[] = [{ years: 3, scope: "total" }];

export const everyWealth = wealthChoices;

/** The view with the wealth chart's `choices`, and the revision all its reads were under (null when they differ). */
export async function freshDashboardView(
  client: QueryClient,
  memberId: number | null,
  basis: YearBasis,
  choices: readonly WealthChoice[],
): Promise<{ view: DashboardView; revision: number | null }> {
  const [loaded, tracks, sources] = await Promise.all([
    client.fetchQuery(portfolioQuery(client, memberId)),
    client.fetchQuery(portfolioTracksQuery(client, memberId)),
    client.fetchQuery(cashSourcesQuery(memberId)),
  ]);
  const date = today();
  const view = dashboardView({ p: loaded.p, settings: loaded.raw.settings, tracks, sources, date, basis });
  for (const { years, scope } of choices) view.wealth[wealthKey(years, scope)] = wealthView(tracks, years, scope, date);
  const revision = tracks.revision === loaded.revision && sources.revision === loaded.revision ? loaded.revision : null;
  return { view, revision };
}

/** The whole family's key for today on the "fy" basis. */
export const family = (): ViewKey => ({ date: today(), memberId: null, basis: "fy" });

export const newClient = () => new QueryClient({ defaultOptions: { queries: { retry: false } } });

/** Stores the view computed afresh now, with the wealth chart's `choices`; gives it. */
export async function storeFresh(key: ViewKey, choices = defaultWealth) {
  const { view, revision } = await freshDashboardView(newClient(), key.memberId, key.basis, choices);
  expect(revision).not.toBeNull();
  await storeView(revision!, key, view);
  return view;
}
