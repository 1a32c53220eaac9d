// The frame's cached reads of the ledger; pages read through these hooks.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { listMembers } from "../data";
import { loadPortfolio, loadPortfolioTracks, readPortfolioLedger } from "../finance";
import { today } from "../format";
import { useAppContext } from "./AppContext";
import { queryKeys } from "./queryKeys";
import { sharedLedgerRead } from "./sharedLedgerRead";

/** The portfolio of `memberId` when given (null: the whole family), else of the selected member; its ledger read is shared with the value tracks. */
export function usePortfolio(memberId?: number | null) {
  const { memberId: selected } = useAppContext();
  const client = useQueryClient();
  const id = memberId === undefined ? selected : memberId;
  return useQuery({
    queryKey: queryKeys.portfolio(id),
    queryFn: () => loadPortfolio(id, () => sharedLedgerRead(client, readPortfolioLedger)),
  });
}

/** Cached under `portfolio`, so every write that refreshes the portfolio refreshes the tracks too; the ledger read is the portfolio's. */
export function usePortfolioTracks(memberId: number | null) {
  const client = useQueryClient();
  return useQuery({
    queryKey: ["portfolio", "tracks", memberId],
    queryFn: () => loadPortfolioTracks(memberId, today(), () => sharedLedgerRead(client, readPortfolioLedger)),
  });
}

export function useMembers() {
  return useQuery({ queryKey: queryKeys.members, queryFn: listMembers });
}

/** Marks every cached read stale so that what is on screen loads again; call after every write. */
export function useInvalidateAll(): () => Promise<void> {
  const client = useQueryClient();
  return useCallback(() => client.invalidateQueries(), [client]);
}
