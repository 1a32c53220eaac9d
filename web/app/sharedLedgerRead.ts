// One read of the whole ledger at a time, shared by every caller that asks
// for it while it runs: the portfolio and its value tracks load together, and
// the ledger is large, so it crosses the bridge once. Every write is followed
// by invalidating the portfolio's reads; a read begun before such an
// invalidation is never handed out after it: whoever waited on it reads
// again. A finished read is not kept: the next caller reads anew.
import type { Query, QueryClient } from "@tanstack/react-query";
import { queryKeys } from "./queryKeys";

type Running = { read: () => Promise<unknown>; answer: Promise<unknown> };
type Share = { writes: number; running: Running | null };

const shares = new WeakMap<QueryClient, Share>();

const underPortfolio = (query: Query) => query.queryKey[0] === queryKeys.portfolioAll[0];
const isMarker = (query: Query) =>
  query.queryKey.length === queryKeys.ledgerWrites.length && query.queryKey.every((part, i) => part === queryKeys.ledgerWrites[i]);

// Invalidating a query that is already invalid tells the cache's listeners
// nothing, and every portfolio read stays invalid while it loads again. So a
// marker under "portfolio" is made valid again as soon as it is invalidated:
// every invalidation of the portfolio's reads then reaches the listener.
function shareOf(client: QueryClient): Share {
  const known = shares.get(client);
  if (known) return known;
  const share: Share = { writes: 0, running: null };
  shares.set(client, share);
  client.getQueryCache().subscribe((event) => {
    if (!underPortfolio(event.query)) return;
    const invalidated = event.type === "updated" && event.action.type === "invalidate";
    // Clearing the cache (locking) removes the marker with everything else.
    if (!invalidated && !(event.type === "removed" && isMarker(event.query))) return;
    share.writes += 1;
    share.running = null;
    if (invalidated && isMarker(event.query)) event.query.setState({ isInvalidated: false });
  });
  return share;
}

function keepMarker(client: QueryClient): void {
  const cache = client.getQueryCache();
  if (cache.find({ queryKey: queryKeys.ledgerWrites, exact: true })) return;
  // No observer ever watches it, so it is never refetched after an invalidation; a refetch of everything finds a function.
  cache.build(client, { queryKey: queryKeys.ledgerWrites, queryFn: () => null, gcTime: Infinity });
}

/**
 * The answer of `read`, shared with every caller asking for the same `read`
 * while it runs. Rejects with the read's error. Never answers with a read
 * begun before the latest invalidation of the portfolio's reads.
 */
export async function sharedLedgerRead<T>(client: QueryClient, read: () => Promise<T>): Promise<T> {
  const share = shareOf(client);
  keepMarker(client);
  for (;;) {
    const writes = share.writes;
    let running = share.running;
    if (!running || running.read !== read) {
      const started: Running = { read, answer: read() };
      const finished = () => {
        if (share.running === started) share.running = null;
      };
      started.answer.then(finished, finished);
      share.running = running = started;
    }
    const answer = (await running.answer) as T;
    if (share.writes === writes) return answer;
  }
}
