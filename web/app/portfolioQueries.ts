// The frame's cached reads of the ledger; pages read through these hooks.
// Each read's options come from one function, so the reads begun at unlock
// (before any page asks) are the very queries the pages' hooks then find.
import { type QueryClient, queryOptions, useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { listMembers } from "../data";
import { loadPortfolio, loadPortfolioTracks, readPortfolioLedger } from "../finance";
import { today } from "../format";
import { useAppContext } from "./AppContext";
import { ledgerReadsReleased } from "./heldReads";
import { readLedgerRevision, readRevised } from "./ledgerRevision";
import { queryKeys } from "./queryKeys";
import { sharedLedgerRead } from "./sharedLedgerRead";

const revisedPortfolioLedger = () => readRevised(readPortfolioLedger);

// The shared ledger read, with the revision it was read under handed to `tell`.
const revisedLedgerRead = (client: QueryClient, tell: (revision: number | null) => void) => async () => {
  const read = await sharedLedgerRead(client, revisedPortfolioLedger);
  tell(read.revision);
  return read.value;
};

/**
 * The portfolio of `memberId` (null: the whole family); its ledger read is
 * shared with the value tracks. `revision`: the ledger revision it was
 * computed under (see ledgerRevision.ts), null when unknown.
 */
export const portfolioQuery = (client: QueryClient, memberId: number | null) =>
  queryOptions({
    queryKey: queryKeys.portfolio(memberId),
    queryFn: async () => {
      await ledgerReadsReleased(client);
      let revision: number | null = null;
      const loaded = await loadPortfolio(memberId, revisedLedgerRead(client, (read) => (revision = read)));
      return { ...loaded, revision };
    },
  });

/**
 * Cached under `portfolio`, so every write that refreshes the portfolio
 * refreshes the tracks too; the ledger read is the portfolio's. `date`: the
 * day they were built for; `revision` as the portfolio's, null also when the
 * shared read began under another revision than the tracks' own reads.
 */
export const portfolioTracksQuery = (client: QueryClient, memberId: number | null) =>
  queryOptions({
    queryKey: ["portfolio", "tracks", memberId],
    queryFn: async () => {
      await ledgerReadsReleased(client);
      const date = today();
      const own = await readLedgerRevision();
      let shared: number | null = null;
      const tracks = await loadPortfolioTracks(memberId, date, revisedLedgerRead(client, (read) => (shared = read)));
      return { ...tracks, date, revision: own !== null && shared === own ? own : null };
    },
  });

export const membersQuery = queryOptions({ queryKey: queryKeys.members, queryFn: listMembers });

/** The portfolio of `memberId` when given (null: the whole family), else of the selected member. */
export function usePortfolio(memberId?: number | null) {
  const { memberId: selected } = useAppContext();
  const client = useQueryClient();
  return useQuery(portfolioQuery(client, memberId === undefined ? selected : memberId));
}

export function usePortfolioTracks(memberId: number | null) {
  return useQuery(portfolioTracksQuery(useQueryClient(), memberId));
}

export function useMembers() {
  return useQuery(membersQuery);
}

/** Marks every cached read stale so that what is on screen loads again; call after every write. */
export function useInvalidateAll(): () => Promise<void> {
  const client = useQueryClient();
  return useCallback(() => client.invalidateQueries(), [client]);
}
