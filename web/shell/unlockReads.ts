// The reads the first page needs, begun the moment the ledger opens, beside
// the gate's status check instead of after it, the frame's render and the
// page's mount. The pages' hooks find these very queries in the cache.
import type { QueryClient } from "@tanstack/react-query";
import { membersQuery, portfolioQuery, portfolioTracksQuery, storedMemberId } from "../app";
import { cashSourcesQuery } from "../dashboard";

/**
 * `path` is the page about to show: only the dashboard draws the tracks and
 * the month's money. Resolves once every read has answered or failed (a
 * failed one is read again by its page), never rejects.
 */
export async function startLedgerReads(client: QueryClient, path: string): Promise<void> {
  // The member the frame will show until the members are known (see existingMemberId).
  const memberId = storedMemberId();
  const reads = [client.prefetchQuery(membersQuery), client.prefetchQuery(portfolioQuery(client, memberId))];
  if (path === "/") reads.push(client.prefetchQuery(portfolioTracksQuery(client, memberId)), client.prefetchQuery(cashSourcesQuery(memberId)));
  await Promise.all(reads);
}
