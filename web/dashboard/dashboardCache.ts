// The dashboard as last computed, kept in the ledger (encrypted with it), so
// that an unlock draws it at once and computes it afresh behind it. A stored
// view is shown only while it matches its key: the ledger's revision it was
// computed under, and the date, member, year basis and build of the page it
// was computed for. A restored backup brings its own revision and view together.
import { queryOptions } from "@tanstack/react-query";
import { version } from "../../package.json";
import { dbExecute, dbFirst } from "../data";
import { type Basis, queryKeys } from "../app";
import type { DashboardView } from "./dashboardView";

export type ViewKey = { date: string; memberId: number | null; basis: Basis };

// A view computed by another build of the page may count differently.
const pageBuild = typeof __PAGE_BUILD__ === "string" ? __PAGE_BUILD__ : `${version} unbuilt`;

/** The key's text. */
export const viewKeyText = ({ date, memberId, basis }: ViewKey) => JSON.stringify({ page: pageBuild, date, memberId, basis });

// The revision and the stored row in one statement: the match is decided
// against the revision as it stands, with no write landing between the two.
const readMatching =
  "SELECT c.figures FROM ledger_revision r JOIN dashboard_cache c ON c.id = 1 AND c.revision = r.revision AND c.key = ? WHERE r.id = 1";

/** The stored view for `key` if it is current, else null (also when it cannot be read or parsed). */
export async function readStoredView(key: ViewKey): Promise<DashboardView | null> {
  const row = await dbFirst<{ figures: string }>(readMatching, [viewKeyText(key)]).catch(() => null);
  if (!row) return null;
  try {
    return JSON.parse(row.figures) as DashboardView;
  } catch {
    return null;
  }
}

/** Replaces the stored view; `revision` must be the one read before every read the view was computed from began. */
export async function storeView(revision: number, key: ViewKey, view: DashboardView): Promise<void> {
  await dbExecute("INSERT OR REPLACE INTO dashboard_cache (id, revision, key, figures) VALUES (1, ?, ?, ?)", [
    revision,
    viewKeyText(key),
    JSON.stringify(view),
  ]);
}

export const storedViewQuery = (key: ViewKey) =>
  queryOptions({
    queryKey: queryKeys.storedDashboard(key.memberId, key.basis, key.date),
    queryFn: () => readStoredView(key),
  });
