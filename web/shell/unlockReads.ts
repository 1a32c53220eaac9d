// The reads the first page needs, begun the moment the ledger opens, beside
// the gate's status check instead of after it, the frame's render and the
// page's mount. The pages' hooks find these very queries in the cache.
import type { QueryClient } from "@tanstack/react-query";
import { holdLedgerReads, membersQuery, portfolioQuery, portfolioTracksQuery, storedBasis, storedMemberId } from "../app";
import { cashSourcesQuery, storedViewQuery } from "../dashboard";
import { today } from "../format";

/**
 * `path` is the page about to show: only the dashboard draws the tracks and
 * the month's money, and only the dashboard may be drawn from its stored
 * view; when that view is current, the portfolio's reads are held until the
 * frame is painted (see heldReads.ts) and only the members are waited for.
 * Resolves once every read has answered or failed (a failed one is read
 * again by its page), never rejects.
 */
export async function startLedgerReads(client: QueryClient, path: string): Promise<void> {
  // The member the frame will show until the members are known (see existingMemberId).
  const memberId = storedMemberId();
  const members = client.prefetchQuery(membersQuery);
  if (path !== "/") {
    await Promise.all([members, client.prefetchQuery(portfolioQuery(client, memberId))]);
    return;
  }
  const stored = await client.fetchQuery(storedViewQuery({ date: today(), memberId, basis: storedBasis() })).catch(() => null);
  if (stored) {
    holdLedgerReads(client);
    await members;
    return;
  }
  await Promise.all([
    members,
    client.prefetchQuery(portfolioQuery(client, memberId)),
    client.prefetchQuery(portfolioTracksQuery(client, memberId)),
    client.prefetchQuery(cashSourcesQuery(memberId)),
  ]);
}
