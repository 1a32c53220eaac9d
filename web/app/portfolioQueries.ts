// The frame's cached reads of the ledger; pages read through these hooks.
// Each read's options come from one function, so the reads begun at unlock
// (before any page asks) are the very queries the pages' hooks then find.
import { type QueryClient, queryOptions, useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { listMembers } from "../data";
import { loadPortfolio, loadPortfolioTracks, readPortfolioLedger } from "../finance";
import { today } from "../format";
import { useAppContext } from "./AppContext";
import { queryKeys } from "./queryKeys";
import { sharedLedgerRead } from "./sharedLedgerRead";

/** The portfolio of `memberId` (null: the whole family); its ledger read is shared with the value tracks. */
export const portfolioQuery = (client: QueryClient, memberId: number | null) =>
  queryOptions({
    queryKey: queryKeys.portfolio(memberId),
    queryFn: () => loadPortfolio(memberId, () => sharedLedgerRead(client, readPortfolioLedger)),
  });

/** Cached under `portfolio`, so every write that refreshes the portfolio refreshes the tracks too; the ledger read is the portfolio's. */
export const portfolioTracksQuery = (client: QueryClient, memberId: number | null) =>
  queryOptions({
    queryKey: ["portfolio", "tracks", memberId],
    queryFn: () => loadPortfolioTracks(memberId, today(), () => sharedLedgerRead(client, readPortfolioLedger)),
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
