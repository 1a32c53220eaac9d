// The reads the first page needs, begun the moment the ledger opens: the
// gate's status check, the frame's render and the page's mount then run
// beside them instead of in front of them. The pages' hooks find these very
// queries in the cache, running or answered.
import type { QueryClient } from "@tanstack/react-query";
import { membersQuery, portfolioQuery, portfolioTracksQuery, storedMemberId } from "../app";
import { cashSourcesQuery } from "../dashboard";

/** `path` is the page about to show: only the dashboard draws the tracks and the month's money. */
export function startLedgerReads(client: QueryClient, path: string): void {
  // The member the frame will show until the members are known (see existingMemberId).
  const memberId = storedMemberId();
  void client.prefetchQuery(membersQuery);
  void client.prefetchQuery(portfolioQuery(client, memberId));
  if (path !== "/") return;
  void client.prefetchQuery(portfolioTracksQuery(client, memberId));
  void client.prefetchQuery(cashSourcesQuery(memberId));
}
